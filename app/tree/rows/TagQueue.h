#pragma once

#include <QVector>

class TagEntry;

/// Tag rows in the order in which they were last read, the oldest first. The rows link themselves,
/// so that moving a tag costs no block of its own and no search.
class TagQueue
{
public:
    /// Kept in each tag row: the queue it stands in, and its neighbours there.
    struct Link
    {
        TagEntry* older = nullptr;
        TagEntry* newer = nullptr;
        TagQueue* queue = nullptr;
    };

    TagQueue() = default;
    TagQueue(const TagQueue&) = delete;
    TagQueue& operator=(const TagQueue&) = delete;

    bool isEmpty() const { return !m_oldest; }
    int size() const { return m_size; }
    TagEntry* oldest() const { return m_oldest; }
    /// Takes the tag out of the queue that it stands in first.
    void append(TagEntry* tag);
    /// From whichever queue the tag stands in; nothing for one that stands in none.
    static void unlink(TagEntry* tag);
    static bool contains(const TagQueue& queue, const TagEntry* tag);
    /// All of them, the oldest first; the queue is empty afterwards.
    QVector<TagEntry*> takeAll();

private:
    TagEntry* m_oldest = nullptr;
    TagEntry* m_newest = nullptr;
    int m_size = 0;
};
