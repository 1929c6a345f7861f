/*
 * Keeps a bank's bytes in m_memory and mirrors each of them in a table cell. An edited cell comes
 * back through itemChanged to takeEntry(), which either stores the byte and marks its word as
 * changed, or restores the old text. A caller then goes through changedWords(), fetches each with
 * word() and reports it with markWritten(). The model's own cell changes raise the same signal, so
 * they run with m_updating set.
 */
#include "TagMemoryModel.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTableView>

namespace {

constexpr int Columns = 8;

bool isHexByte(const QString& text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern("[A-Fa-f0-9]{1,2}"));
    return pattern.match(text).hasMatch();
}

} // namespace

TagMemoryModel::TagMemoryModel(QObject* parent, int wordSize)
    : QStandardItemModel(0, Columns, parent)
    , m_wordSize(wordSize)
{
    for (int column = 0; column < Columns; ++column)
        setHeaderData(column, Qt::Horizontal, QString::asprintf("0x%02X", column));
    connect(this, &QStandardItemModel::itemChanged, this, &TagMemoryModel::takeEntry);
}

void TagMemoryModel::showIn(QTableView* view)
{
    view->setModel(this);
    // In a large font the headers need more than the form's column width.
    QHeaderView* header = view->horizontalHeader();
    header->setDefaultSectionSize(qMax(header->defaultSectionSize(), header->sectionSizeHint(0)));
}

void TagMemoryModel::setMemory(const QByteArray& memory)
{
    const QScopedValueRollback updating(m_updating, true);
    m_memory = memory;
    m_changedWords.clear();

    setRowCount(0);
    // Rounds up, so 12 bytes take two rows; the last four cells of the second row get no item.
    setRowCount((memory.size() + Columns - 1) / Columns);
    for (int offset = 0; offset < memory.size(); ++offset) {
        auto* item = new QStandardItem(cellText(offset));
        item->setTextAlignment(Qt::AlignCenter);
        setItem(offset / Columns, offset % Columns, item);
    }
}

QByteArray TagMemoryModel::word(int address) const
{
    // Past the end mid() returns fewer bytes or none, which takeEntry() uses to detect an
    // incomplete word.
    return m_memory.mid(address * m_wordSize, m_wordSize);
}

QList<int> TagMemoryModel::changedWords() const
{
    return {m_changedWords.begin(), m_changedWords.end()};
}

void TagMemoryModel::markWritten(int address)
{
    // Only the pending mark goes; the cells stay bold until setMemory() rebuilds them.
    m_changedWords.erase(address);
}

void TagMemoryModel::markEdited(int offset)
{
    // Setting the font raises itemChanged. When takeEntry() is the caller the flag is already set,
    // and the rollback leaves it so.
    const QScopedValueRollback updating(m_updating, true);
    m_changedWords.insert(offset / m_wordSize);
    QStandardItem* cell = item(offset / Columns, offset % Columns);
    QFont font = cell->font();
    font.setBold(true);
    cell->setFont(font);
}

QString TagMemoryModel::cellText(int offset) const
{
    return QString::fromLatin1(m_memory.mid(offset, 1).toHex().toUpper());
}

void TagMemoryModel::takeEntry(QStandardItem* item)
{
    if (m_updating)
        return;
    const QScopedValueRollback updating(m_updating, true);

    // Row 1, column 3 is offset 11, which lies in word 5 if words have two bytes.
    const int offset = item->row() * Columns + item->column();
    const int address = offset / m_wordSize;
    // A word can only be written whole, so a byte in a trailing part of a word is refused even if
    // it is valid hex.
    if (word(address).size() < m_wordSize || !isHexByte(item->text())) {
        item->setText(cellText(offset));
        emit entryRefused(offset);
        return;
    }

    m_memory[offset] = static_cast<char>(item->text().toUShort(nullptr, 16));
    // Normalizes the entry: "a" becomes "0A".
    item->setText(cellText(offset));
    markEdited(offset);
}
