/*
 * Threads a doubly linked list through the tag rows themselves, where a null neighbour on either
 * side marks that end of the queue.
 */
#include "TagQueue.h"

#include "TagEntry.h"

void TagQueue::append(TagEntry* tag)
{
    // Must come before m_newest is read: a tag that is already the newest would otherwise become
    // its own older neighbour.
    unlink(tag);
    Link& link = tag->queueLink();
    link.queue = this;
    link.older = m_newest;
    link.newer = nullptr;
    if (m_newest)
        m_newest->queueLink().newer = tag;
    else
        m_oldest = tag;
    m_newest = tag;
    ++m_size;
}

void TagQueue::unlink(TagEntry* tag)
{
    Link& link = tag->queueLink();
    TagQueue* queue = link.queue;
    if (!queue)
        return;
    if (link.older)
        link.older->queueLink().newer = link.newer;
    else
        queue->m_oldest = link.newer;
    if (link.newer)
        link.newer->queueLink().older = link.older;
    else
        queue->m_newest = link.older;
    --queue->m_size;
    link = {};
}

bool TagQueue::contains(const TagQueue& queue, const TagEntry* tag)
{
    return const_cast<TagEntry*>(tag)->queueLink().queue == &queue;
}

QVector<TagEntry*> TagQueue::takeAll()
{
    QVector<TagEntry*> tags;
    tags.reserve(m_size);
    for (TagEntry* tag = m_oldest; tag;) {
        Link& link = tag->queueLink();
        // Read before the link is cleared, which would end the walk after the first tag.
        TagEntry* next = link.newer;
        link = {};
        tags << tag;
        tag = next;
    }
    m_oldest = m_newest = nullptr;
    m_size = 0;
    return tags;
}
