/*
 * Shows one antenna below its reader and holds the tags heard through it. The reader's row sets
 * the active mark and the reflected power from its notifications; these setters only store, and
 * the cells are announced by updateDynamicInfo() or by the scan hooks. Property table requests are
 * passed on to the reader.
 */
#include "AntennaEntry.h"

#include "ReaderEntry.h"
#include "RowStyle.h"
#include "TagEntry.h"

namespace {

constexpr double StepsPerDbm = 100;

} // namespace

AntennaEntry::AntennaEntry(ReaderEntry* reader, uint antennaId)
    : TagContainer(reader)
    , m_reader(reader)
    , m_antennaId(antennaId)
{
}

QSet<QString> AntennaEntry::uniqueTagIds() const
{
    const QStringList ids = tags();
    return {ids.cbegin(), ids.cend()};
}

void AntennaEntry::setReflectedPowerValue(int value)
{
    // A plain power value also ends an earlier error, so the row loses its error fill.
    m_reflectedPower = value;
    m_reflectedPowerError = false;
}

void AntennaEntry::setReflectedPowerError(bool error, int value)
{
    // The value counts only together with an error. When the error is withdrawn the power becomes
    // unknown, and both reflection cells go empty until a new value comes.
    m_reflectedPower = error ? std::optional(value) : std::nullopt;
    m_reflectedPowerError = error;
}

TagEntry* AntennaEntry::appendTag(const QString& tagType, const QString& tagId, const QString& visualTagId)
{
    // The antenna is passed as the tag's parent and again as its antenna; a tag directly under a
    // reader gets null for the latter.
    TagEntry* tag = adoptTag(new TagEntry(this, m_reader, this, tagType, tagId, visualTagId));
    announce(&TreeItem::requestToExpand, this);
    return tag;
}

// Its reader's row ages the tags.
void AntennaEntry::updateDynamicInfo(const QElapsedTimer&)
{
    announceCells(ActionColumn, StateColumn);
}

void AntennaEntry::inventoryAboutToStart()
{
    // A power from the previous scan would otherwise stay on show until the first new measurement.
    m_reflectedPower.reset();
    m_reflectedPowerError = false;
    announceCells();
    TagContainer::inventoryAboutToStart();
}

void AntennaEntry::inventoryStoped()
{
    // No antenna is shown as active once the scan has ended.
    m_active = false;
    announceCells();
    TagContainer::inventoryStoped();
}

QVariant AntennaEntry::data(int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return displayText(column);
    case Qt::DecorationRole:
        return column == IdColumn ? RowStyle::picture(QStringLiteral(":/icons/antenna_icon")) : QVariant();
    case Qt::FontRole:
        return RowStyle::font(column == IdColumn ? 12 : 8, QFont::Bold);
    case Qt::TextAlignmentRole:
        return RowStyle::LeftAligned;
    case Qt::BackgroundRole:
        return background();
    case Qt::ForegroundRole:
        return QBrush(Qt::black);
    default:
        return {};
    }
}

QVariant AntennaEntry::information(int row, int column, int role) const
{
    return m_reader->information(row, column, role);
}

QVariant AntennaEntry::displayText(int column) const
{
    if (column == IdColumn)
        return tr("Antenna #") + QStringLiteral("%1").arg(m_antennaId, 2);
    if (column == ActionColumn && m_reflectedPower)
        return QStringLiteral("Reflection:");
    // The sign is written for positive values too: -1234 gives "-12.34 dBm" and 50 gives "+0.50
    // dBm".
    if (column == StateColumn && m_reflectedPower)
        return QString::asprintf("%+4.2f", *m_reflectedPower / StepsPerDbm) + " dBm";
    return {};
}

QBrush AntennaEntry::background() const
{
    // While active, an error turns the green fill red. When inactive, an error still shows as a
    // dark red, so it can be noticed after another antenna has taken over.
    if (m_active)
        return RowStyle::fadeToWhite(m_reflectedPowerError ? Qt::red : Qt::green);
    return m_reflectedPowerError ? RowStyle::fadeToWhite(QColor(Qt::darkRed).lighter(150)) : RowStyle::subheadingFill();
}
