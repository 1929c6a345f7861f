#pragma once

#include <QTimer>
#include <QVector>

#include <deque>
#include <functional>
#include <memory>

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
    /// Frees a container that kept track of many rows, an entry at a time: a hash of a hundred
    /// thousand entries takes a tenth of a second to free.
    template <typename Container>
    void empty(Container container)
    {
        // Each erasure goes on from the last: a hash looks for its first entry from its start.
        struct Emptying
        {
            Container container;
            typename Container::iterator next;
        };
        auto kept = std::make_shared<Emptying>(Emptying{std::move(container), {}});
        kept->next = kept->container.begin();
        m_steps.push_back([kept] {
            if (kept->next == kept->container.end())
                return true;
            kept->next = kept->container.erase(kept->next);
            return false;
        });
        m_timer.start();
    }
    bool isIdle() const { return m_rows.isEmpty() && m_steps.empty(); }

private:
    void deleteSlice();
    void giveBackMemory();

    QVector<TreeItem*> m_rows;
    int m_deleted = 0;                         // of the rows in front
    std::deque<std::function<bool()>> m_steps; // each frees a little and says whether it is done
    QTimer m_timer{this};
    int m_freedSinceTrim = 0;
};
