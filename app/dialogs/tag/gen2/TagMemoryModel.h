#pragma once

#include "QkivGen2Tag.h"

#include <QStandardItemModel>

#include <set>

class QTableView;

/// The bytes of one memory bank as hexadecimal cells, eight to a row. It checks what is entered,
/// shows edited bytes in bold and remembers which words have yet to be written.
class TagMemoryModel : public QStandardItemModel
{
    Q_OBJECT

public:
    /// A word is the smallest unit that the tag writes; its size is in bytes.
    explicit TagMemoryModel(QObject* parent = nullptr, int wordSize = QkivGen2Tag::WordSize);

    /// Shows the bank in the view, with columns wide enough for their headers in any font.
    void showIn(QTableView* view);

    /// With the edits made since setMemory().
    const QByteArray& memory() const { return m_memory; }
    /// Discards all edits.
    void setMemory(const QByteArray& memory);

    QByteArray word(int address) const;
    /// The addresses of the words that were edited and not written since, in ascending order.
    QList<int> changedWords() const;
    void markWritten(int address);
    /// Shows the byte in bold and counts its word as changed.
    void markEdited(int offset);

signals:
    /// A cell was given no hexadecimal byte, or it lies beyond the last whole word. It shows its
    /// former content again.
    void entryRefused(int offset);

private:
    void takeEntry(QStandardItem* item);
    QString cellText(int offset) const;

    const int m_wordSize;
    QByteArray m_memory;
    std::set<int> m_changedWords;
    bool m_updating = false; // the model's own changes to a cell come back as itemChanged too
};
