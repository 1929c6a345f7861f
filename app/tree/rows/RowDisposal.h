#pragma once

#include <QTimer>
#include <QVector>

class TreeItem;

/// Deletes rows that have left the tree a slice at a time, so that clearing a large tree frees the
/// window at once: a hundred thousand tags take seconds to delete. What is left when it goes is
/// deleted with it.
class RowDisposal : public QObject
{
    Q_OBJECT

public:
    explicit RowDisposal(QObject* parent = nullptr);
    ~RowDisposal() override;

    /// The rows must be out of the tree; they are deleted in this order.
    void take(const QVector<TreeItem*>& rows);
    bool isIdle() const { return m_rows.isEmpty(); }

private:
    void deleteSlice();

    QVector<TreeItem*> m_rows;
    int m_deleted = 0; // of the rows in front
    QTimer m_timer{this};
};
