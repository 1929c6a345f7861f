/*
 * Keeps the tag rows under one row in two places that must agree: the hash m_tags, by id, and the
 * child list of TreeItem. adoptTag() enters a row in both, and each removal takes it out of the
 * hash before the children are let go, so that no lookup finds a row that is leaving.
 */
#include "TagContainer.h"

#include "RowDisposal.h"
#include "TagEntry.h"

#include <utility>

void TagContainer::removeTag(const QString& tagId)
{
    if (TagEntry* tag = m_tags.take(tagId))
        deleteChildren({tag});
}

void TagContainer::removeTags(const QVector<TreeItem*>& tags)
{
    for (TreeItem* item : tags) {
        auto* tag = static_cast<TagEntry*>(item);
        // Listeners are told while the row is still in the hash and in the tree.
        emit tag->shouldBeRemoved(tag->tagId());
        m_tags.remove(tag->tagId());
    }
    disposeOfChildren(tags);
}

void TagContainer::clearTags()
{
    // In row order, in which they are taken out: sorting a hundred thousand would cost more.
    QVector<TreeItem*> tags;
    tags.reserve(m_tags.size());
    for (int row = 0; row < childCount(); ++row) {
        auto* tag = qobject_cast<TagEntry*>(child(row));
        // A row that the hash does not hold under its id is left to TreeItem::clearTags().
        if (tag && m_tags.value(tag->tagId()) == tag)
            tags << tag;
    }
    if (RowDisposal* later = disposal())
        later->empty(std::exchange(m_tags, {}));
    else
        m_tags.clear();
    disposeOfChildren(tags);
    TreeItem::clearTags();
}

void TagContainer::removeRSSI()
{
    forEachTag(&TagEntry::removeRSSI);
}

void TagContainer::removeReadFrequency()
{
    forEachTag(&TagEntry::removeReadFrequency);
}

TagEntry* TagContainer::adoptTag(TagEntry* tag)
{
    m_tags.insert(tag->tagId(), tag);
    appendChild(tag);
    return tag;
}

void TagContainer::forEachTag(void (TagEntry::*operation)())
{
    forEachChild([operation](TreeItem* child) {
        if (auto* tag = qobject_cast<TagEntry*>(child))
            (tag->*operation)();
        else if (auto* container = qobject_cast<TagContainer*>(child))
            container->forEachTag(operation);
    });
}
