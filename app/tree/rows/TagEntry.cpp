/*
 * Turns the reads of one tag into its tree row, its information rows and its property table.
 * update() counts a read and passes its records to the handleInformation() overload for their
 * type, which fills an information row or, for a trigger, highlights the tag's own cells.
 * Frequency shares and repeated signal strengths are only noted there; updateDynamicInfo() writes
 * them into the rows at the next tick, or update() does so itself when the reader does not tick
 * its tags. The inventory methods reset, pause and resume this cycle, and leaveTree() ends it by
 * asking the parent to remove the row.
 */
#include "TagEntry.h"

#include "AntennaEntry.h"
#include "InfoEntry.h"
#include "QkivText.h"
#include "ReaderEntry.h"
#include "RowStyle.h"
#include "Settings.h"
#include "TagContainer.h"

#include <QHash>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The values are row numbers of the property table, in the order of the names in the layout below,
// so both lists must change together. updateInformation() also relies on State to MaxRate lying
// side by side.
enum Property {
    Heading,
    Common,
    TagId,
    TagType,
    CurrentRead,
    State,
    TimeStamp,
    ReadCount,
    Rate,
    MaxRate
};

const InformationLayout layout{{"Tag", "Common", "Tag Id", "Tag Type", "Current Read", "State", "Time Stamp",
                                "Read Count", "Read Rate", "Max. Read Rate"},
                               {Heading},
                               {Common, CurrentRead}};

constexpr int TagIdLineLength = 30;
constexpr int TriggerHighlightMs = 500;
constexpr int FullPercent = 100;
constexpr double KilohertzPerMegahertz = 1000;

const QString percentText = QStringLiteral("%1 %");

/// A reader hops over a few frequencies, so the tags share one text for each.
QString frequencyLabel(uint kilohertz)
{
    constexpr int MaxKept = 1024; // a reader that reports nonsense is not kept track of
    static QHash<uint, QString> labels;
    const auto found = labels.constFind(kilohertz);
    if (found != labels.cend())
        return *found;
    // The constant is a double, so the fraction survives: 866300 becomes "866.3 MHz".
    const QString label = QString::number(kilohertz / KilohertzPerMegahertz) + " MHz";
    // Once the table is full, a new frequency still gets its label, but one that is built again
    // for each call and shared with nobody.
    if (labels.size() < MaxKept)
        labels.insert(kilohertz, label);
    return label;
}
const QString tagPicture = QStringLiteral(":/icons/passiveTag_icon");

QBrush triggerFill()
{
    const QColor orange(255, 176, 20);
    QLinearGradient gradient(0, 0, 0, 20);
    gradient.setStops({{0, Qt::white}, {0.3, orange}, {0.7, orange}, {1, Qt::white}});
    return gradient;
}

} // namespace

TagEntry::TagEntry(TreeItem* parent, ReaderEntry* reader, AntennaEntry* antenna, const QString& tagType,
                   const QString& tagId, const QString& visualTagId)
    : TreeItem(parent)
    , m_reader(reader)
    , m_antenna(antenna)
    , m_tag(tagId, visualTagId, tagType)
    , m_timeStamp(TagEvent::readTimeNow())
{
    prepareInformation(layout);
    // Named with its class because a constructor does not reach overrides of derived classes. It
    // starts the clock of the last read, so that the clock is valid before update() is first
    // called.
    TagEntry::inventoryContinued();
}

QString TagEntry::stateToString(TagState state)
{
    switch (state) {
    case Active:
        return QStringLiteral("Active");
    case Inactive:
        return QStringLiteral("Inactive");
    case OutOfRange:
        return QStringLiteral("Out Of Range");
    }
    return {};
}

// Each limit belongs to the later state, and no value means that the tag is due for deletion. With
// limits of 1000, 2000 and 5000, an age of 999 is Active, 1000 Inactive, 2000 OutOfRange, and 5000
// gives no value. The limits are tested in this order, so they have to ascend for each state to be
// reachable. With the setting off a tag stays Active at any age.
std::optional<TagEntry::TagState> TagEntry::stateAtAge(qint64 ms)
{
    const Settings& settings = *Settings::d;
    if (!settings.ttlOn() || ms < settings.ttlInactive())
        return Active;
    if (ms < settings.ttlOutOfRange())
        return Inactive;
    if (ms < settings.ttlDelete())
        return OutOfRange;
    return std::nullopt;
}

// A tick reaches only the tags that were read since the one before. Until a read, the count is
// that of the last tick that reached the row, and the time goes on.
double TagEntry::readRate() const
{
    const QElapsedTimer* tick = m_reader ? &m_reader->lastTick() : nullptr;
    if (!tick || !tick->isValid() || !m_rate.ranAt(*tick))
        return m_rate.current();
    return m_rate.at(m_ratedCount, *tick);
}

// The result tells the caller whether anybody still watches the property table of this tag.
bool TagEntry::updateWatchedInformation()
{
    if (!informationWatched())
        return false;
    updateInformation();
    return true;
}

void TagEntry::informationWatchStarted()
{
    if (m_reader)
        m_reader->watch(this);
}

uint TagEntry::antennaId() const
{
    return m_antenna ? m_antenna->antennaId() : 0;
}

// The setting is looked up at each call, so switching it needs no change to the row. Only the
// display follows it; rows are found and removed by tagId().
QString TagEntry::visualTagId() const
{
    return Settings::d->parseTagIds() ? m_tag.visualTagId() : m_tag.tagId();
}

void TagEntry::update(const TagEvent& event)
{
    m_sinceLastRead.start();
    m_timeStamp = event.readTime();
    // Must precede the records: the frequency handler takes this count as the whole that its
    // shares refer to.
    m_readCount += quint32(event.readCount());
    if (m_reader)
        m_reader->tagRead(this);
    // The generic lambda is compiled for each record type, which picks the matching
    // handleInformation() overload without a switch.
    event.forEachRecord([this](const auto& record) { handleInformation(record); });

    // The last reads of a scan arrive after its stop, when no tick follows.
    if (!m_reader || !m_reader->ticksItsTags())
        updateShares();
    // While the rate runs, the tick announces these values. Once it has stopped,
    // updateDynamicInfo() returns before its announcement, so a late read has to make its own.
    if (!m_rate.isRunning())
        updateInformation();
}

void TagEntry::removeRSSI()
{
    removeInfoRow(RSSI_Information().typeString());
}

void TagEntry::removeReadFrequency()
{
    // The pointers to the frequency rows and to their heading are dropped before the rows are
    // deleted. The counts in m_frequencies stay, so the next frequency record builds the rows
    // again with their full shares.
    forgetFrequencyRows();
    m_frequencyRow = nullptr;
    removeInfoRow(FREQUENCY_Information().typeString());
}

void TagEntry::removeFrequencyEntries()
{
    if (m_frequencyRow) {
        forgetFrequencyRows();
        m_frequencyRow->removeAllChildren();
    }
}

void TagEntry::forgetFrequencyRows()
{
    for (FrequencyUse& use : m_frequencies)
        use.row = nullptr;
    // With no frequencies there is nothing to rebuild. Otherwise the rows count as missing, and
    // the next frequency record makes them all.
    m_frequencyRowsComplete = m_frequencies.isEmpty();
}

// Announces no cells: a view pays for every announcement, also of rows far off screen. It repaints
// what it shows on RootItem::refreshed.
void TagEntry::updateDynamicInfo(const QElapsedTimer& now)
{
    // Both come before the test of the rate, so that what was noted is shown even when the rate is
    // paused.
    updateShares();
    showStrength();
    if (!m_rate.isRunning())
        return;

    m_rate.update(m_readCount, now);
    // readRate() works between ticks with the count of this tick, not with reads that came after
    // it.
    m_ratedCount = m_readCount;
    if (m_readCount > 1)
        m_rate.keepMaximum();
    updateInformation();
}

void TagEntry::leaveTree()
{
    // The signal goes out while the row is still in its parent's list. The parent deletes the row
    // in removeTag(), so nothing here may use the object after that call.
    emit shouldBeRemoved(tagId());
    // Asked directly: a connection from every tag row would take more than half a kilobyte of each.
    if (auto* list = qobject_cast<TagContainer*>(parent()))
        list->removeTag(tagId());
}

void TagEntry::inventoryStarted()
{
    // Counts and frequencies start from nothing, while the other information rows keep what they
    // show. The frequency list is emptied before inventoryContinued() removes the rows, so that
    // none is taken to be missing.
    m_rate.reset();
    m_frequencies.clear();
    m_frequencyRowsComplete = true;
    m_readCount = 0;
    m_ratedCount = 0;
    inventoryContinued();
}

void TagEntry::inventoryStoped()
{
    // The pause comes first because leaveTree() may delete this row. A tag that was not read since
    // the count was last reset does not stay.
    inventoryPaused();
    if (m_readCount == 0)
        leaveTree();
}

void TagEntry::inventoryPaused()
{
    // Shares and strength are written out now rather than left to a tick. The rate is worked out
    // while it still runs, and that value is frozen before the pause.
    updateShares();
    showStrength();
    m_rate.freeze(readRate());
    m_rate.pause();
    updateInformation();
}

void TagEntry::inventoryContinued()
{
    m_rate.resume();
    // The clock starts again so that the time spent paused does not count as time since the last
    // read.
    m_sinceLastRead.start();
    removeFrequencyEntries();
}

QVariant TagEntry::data(int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return displayText(column);
    case Qt::DecorationRole:
        return decoration(column);
    case Qt::FontRole:
        if (column == IdColumn)
            return RowStyle::font(12, QFont::Bold);
        return RowStyle::font(11, column == StateColumn ? QFont::Bold : QFont::Normal);
    case Qt::TextAlignmentRole:
        return column == IdColumn ? RowStyle::LeftAligned : RowStyle::Centered;
    case Qt::BackgroundRole:
        return background();
    case Qt::ForegroundRole:
        return QBrush(m_state == Inactive ? Qt::darkGray : Qt::black);
    default:
        return {};
    }
}

QVariant TagEntry::information(int row, int column, int role) const
{
    if (role == Qt::DecorationRole && row == Heading && column == NameColumn)
        return RowStyle::picture(tagPicture);
    return TreeItem::information(row, column, role);
}

QString TagEntry::informationValue(int row) const
{
    switch (row) {
    case TagId:
        return QkivGlobal::getWrappedString(tagId(), TagIdLineLength);
    case TagType:
        return tagType();
    case State:
        return stateToString(m_state);
    case TimeStamp:
        return timeStampString();
    case ReadCount:
        return QString::number(m_readCount);
    case Rate:
        return ReadRate::textOf(readRate());
    case MaxRate:
        return m_rate.maximumText();
    default:
        return {};
    }
}

void TagEntry::handleInformation(const RSSI_Information& record)
{
    const QVector<RSSI_Information::CHANNEL>& channels = record.getChannels();
    // The first record builds the rows and shows them at once. Their pointers are kept in channel
    // order, so that later records need no lookup by name.
    if (!m_rssiRow) {
        m_rssiRow = showPercent(record.typeString(), record.percent());
        for (const RSSI_Information::CHANNEL& channel : channels) {
            m_rssiRow->addChild(channel.name, channel.value, channel.min, channel.max, "%1 " + channel.unit);
            m_rssiChannels << m_rssiRow->childWithKey(channel.name);
        }
        // Only as many names as the fixed arrays hold can be kept; the short way below depends on
        // them.
        if (channels.size() <= KeptChannels) {
            m_keptChannels = channels.size();
            std::transform(channels.cbegin(), channels.cend(), m_rssiNames.begin(),
                           [](const RSSI_Information::CHANNEL& channel) { return channel.name; });
        }
        return;
    }
    // Like the shares, the strength is kept here and shown at the next tick: a read that wrote into
    // the rows reached into one more place of the heap for each of them. A reader's records share
    // the names of its channels, so comparing them seldom reads a text.
    const auto kept = [&](int i) {
        const QString& name = m_rssiNames[size_t(i)];
        return name.isSharedWith(channels[i].name) || name == channels[i].name;
    };
    // Number, names and order must all agree, because values are stored by position. After
    // channels A and B, a record with B and A takes the long way below.
    bool keepsAll = channels.size() == m_keptChannels;
    for (int i = 0; keepsAll && i < channels.size(); ++i)
        keepsAll = kept(i);
    if (keepsAll) {
        m_rssiPercent = record.percent();
        for (int i = 0; i < channels.size(); ++i)
            m_rssiValues[size_t(i)] = channels[i].value;
        m_strengthDue = true;
        if (!m_reader || !m_reader->ticksItsTags())
            showStrength();
        return;
    }
    // Strength that still waits is written first, which also clears its flag. Otherwise the next
    // tick would put the older values over those set here.
    showStrength();
    m_rssiRow->setValue(record.percent());
    for (int i = 0; i < channels.size(); ++i) {
        const RSSI_Information::CHANNEL& channel = channels[i];
        // The row at the same position is tried first; a channel that has moved or is new goes by
        // its name instead.
        if (i < m_rssiChannels.size() &&
            (m_rssiChannels[i]->key().isSharedWith(channel.name) || m_rssiChannels[i]->key() == channel.name))
            m_rssiChannels[i]->setValue(channel.value);
        else
            m_rssiRow->setChildValue(channel.name, channel.value);
    }
}

void TagEntry::showStrength()
{
    // The flag is set only while the strength rows exist, and removeInfoRow() clears it with them,
    // so the pointers below are valid whenever it is set.
    if (!std::exchange(m_strengthDue, false))
        return;
    m_rssiRow->setValue(m_rssiPercent);
    for (int i = 0; i < m_rssiChannels.size(); ++i)
        m_rssiChannels[i]->setValue(m_rssiValues[size_t(i)]);
}

void TagEntry::handleInformation(const MEMORY_Information& record)
{
    // Bank and address are part of the key, so each memory place has a row of its own, and reading
    // the same place again only replaces its data.
    showText(record.typeString() + " @ " + record.memBankName() + '.' + QString::number(record.memAddr()),
             record.memData().toHex());
}

void TagEntry::handleInformation(const TRIGGER_Information& record)
{
    // Made at the first trigger, so that a tag without triggers carries no timer. The tag owns it.
    if (!m_triggerTimer) {
        m_triggerTimer = new QTimer(this);
        m_triggerTimer->setSingleShot(true);
        connect(m_triggerTimer, &QTimer::timeout, this, &TagEntry::triggerTimeOut);
    }
    // Starting a running timer begins its time anew: a second trigger 300 ms after the first keeps
    // the highlight until 800 ms after the first.
    m_triggerTimer->start(TriggerHighlightMs);

    // The highlight and its text are unchanged, so the cells need no announcement.
    if (m_triggerActive && m_triggerName == record.triggerName())
        return;
    m_triggerActive = true;
    m_triggerName = record.triggerName();
    announceCells();
}

void TagEntry::handleInformation(const FREQUENCY_Information& record)
{
    if (!m_frequencyRow) {
        m_frequencyRow = showText(record.typeString(), QStringLiteral(""));
        announce(&TreeItem::requestToExpand, m_frequencyRow);
    }

    // The list stays sorted by frequency, which the binary search needs: with 865700 and 866900
    // present, 866300 goes in between them.
    auto heardOn = std::lower_bound(m_frequencies.begin(), m_frequencies.end(), record.frequency(),
                                    [](const FrequencyUse& use, uint kilohertz) { return use.kilohertz < kilohertz; });
    if (heardOn == m_frequencies.end() || heardOn->kilohertz != record.frequency()) {
        heardOn = m_frequencies.insert(heardOn, FrequencyUse{record.frequency(), {}, 0, nullptr});
        m_frequencyRowsComplete = false;
    }
    // Only an entry that was just inserted has a count of zero, so the label is fetched once for
    // each.
    if (heardOn->count++ == 0)
        heardOn->label = frequencyLabel(record.frequency());

    // Every share changes with each frequency, but the rows show them only at the next tick: a tag
    // may have been heard on dozens of frequencies. A frequency row that is missing comes at once.
    // Reads without a frequency leave the shares as they are.
    m_sharesOf = m_readCount;
    m_sharesDue = true;
    if (m_frequencyRowsComplete)
        return;
    for (FrequencyUse& use : m_frequencies) {
        if (!use.row) {
            m_frequencyRow->addChild(use.label, shareOf(use), 0, FullPercent, percentText);
            use.row = m_frequencyRow->childWithKey(use.label);
        }
    }
    m_frequencyRowsComplete = true;
}

// A whole percentage, rounded down: 3 of 8 reads give 37, and three frequencies with a third each
// add up to 99. The product is formed in 64 bits because a large count times 100 would not fit in
// 32, and a total of zero is taken as one to avoid dividing by it.
uint TagEntry::shareOf(const FrequencyUse& use) const
{
    return uint(quint64(use.count) * FullPercent / qMax(m_sharesOf, 1U));
}

void TagEntry::updateShares()
{
    if (!std::exchange(m_sharesDue, false))
        return;
    for (const FrequencyUse& use : qAsConst(m_frequencies)) {
        // An entry whose row was removed is passed over; its share is worked out afresh when the
        // row is made again.
        if (use.row)
            use.row->setValue(shareOf(use));
    }
}

void TagEntry::handleInformation(const HANDLE_Information& record)
{
    showText(record.typeString(), record.handle().toHex());
}

void TagEntry::handleInformation(const STATE_Information& record)
{
    // The number is in hexadecimal with at least four digits, so a state of 10 ends in "(000a)".
    // Only the suffix goes through arg(), so a percent sign in the name is left alone.
    showText(record.typeString(), record.stateName() + QStringLiteral(" (%1)").arg(record.state(), 4, 16, QChar('0')));
}

void TagEntry::handleInformation(const BATTERY_Information& record)
{
    showPercent(record.typeString(), record.battery());
}

void TagEntry::handleInformation(const PC_Information& record)
{
    showText(record.typeString(), record.pc().toHex());
}

void TagEntry::handleInformation(const MESSAGEID_Information& record)
{
    showText(record.typeString(), QString::number(record.messageId()));
}

void TagEntry::handleInformation(const RN16_Information& record)
{
    showText(record.typeString(), record.rn16().toHex());
}

void TagEntry::handleInformation(const NXP_BRANDID_Information& record)
{
    showText(record.typeString(), record.brandId().toHex().toUpper())->setDecorator(QStringLiteral(":/icons/nxp"));
}

void TagEntry::handleInformation(const GENERIC_Information& record)
{
    // The key is made from the id and the description is only the name shown, so two records with
    // the same description but different ids keep separate rows.
    showText(record.typeString() + '_' + QString::number(record.infoId()), record.description(), record.value());
}

InfoEntry* TagEntry::showText(const QString& key, const QVariant& value)
{
    return showText(key, key, value);
}

// The name is used only when the row is made. A later call with the same key changes the value and
// leaves the name as it was.
InfoEntry* TagEntry::showText(const QString& key, const QString& name, const QVariant& value)
{
    InfoEntry* row = m_infoRows.value(key);
    if (!row)
        return addInfoRow(key, new InfoEntry(this, name, value));
    row->setValue(value);
    return row;
}

InfoEntry* TagEntry::showPercent(const QString& key, int percent)
{
    InfoEntry* row = m_infoRows.value(key);
    if (!row)
        return addInfoRow(key, new InfoEntry(this, key, percent, 0, FullPercent, percentText));
    row->setValue(percent);
    return row;
}

InfoEntry* TagEntry::addInfoRow(const QString& key, InfoEntry* row)
{
    // The key must be new here, as both callers have checked: insert() would otherwise replace the
    // pointer of a row that is still a child.
    m_infoRows.insert(key, row);
    appendChild(row);
    announce(&TreeItem::requestToExpand, this);
    return row;
}

void TagEntry::removeInfoRow(const QString& key)
{
    InfoEntry* row = m_infoRows.take(key);
    if (!row)
        return;
    // The strength row takes its channel rows with it, so every pointer to them and the waiting
    // values are dropped before the deletion. The next strength record then builds everything
    // anew.
    if (row == m_rssiRow) {
        m_rssiRow = nullptr;
        m_rssiChannels.clear();
        m_rssiNames = {};
        m_keptChannels = -1;
        m_strengthDue = false;
    }
    deleteChildren({row});
}

void TagEntry::triggerTimeOut()
{
    m_triggerActive = false;
    announceCells();
}

void TagEntry::updateInformation()
{
    announceInformation(State, MaxRate);
}

QVariant TagEntry::displayText(int column) const
{
    switch (column) {
    case IdColumn:
        return visualTagId();
    case TagTypeColumn:
        return tagType();
    case ReadCountColumn:
        return m_readCount;
    case ReadRateColumn:
        return ReadRate::textOf(readRate());
    case StateColumn:
        return m_triggerActive ? m_triggerName : QVariant();
    default:
        return {};
    }
}

QVariant TagEntry::decoration(int column) const
{
    if (column == IdColumn)
        return RowStyle::picture(tagPicture);
    if (column == StateColumn && m_triggerActive)
        return RowStyle::picture(QStringLiteral(":/icons/button"));
    return {};
}

QVariant TagEntry::background() const
{
    // A trigger takes precedence over the grey of a tag that is out of range, until its timer runs
    // out.
    if (m_triggerActive)
        return triggerFill();
    return m_state == OutOfRange ? QBrush(Qt::lightGray) : QVariant();
}
