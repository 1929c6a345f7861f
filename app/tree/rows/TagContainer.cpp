#include "TagContainer.h"

#include "RowDisposal.h"
#include "TagEntry.h"

#include <algorithm>
#include <utility>

void TagContainer::removeTag(const QString& tagId)
{
    if (TagEntry* tag = m_tags.take(tagId))
        deleteChildren({tag});
}

void TagContainer::clearTags()
{
    QVector<TreeItem*> tags(m_tags.cbegin(), m_tags.cend());
    if (RowDisposal* later = disposal())
        later->empty(std::exchange(m_tags, {}));
    else
        m_tags.clear();
    // In row order, which is also their order among this object's children: each one that leaves
    // then finds itself at once there.
    std::sort(tags.begin(), tags.end(), [](const TreeItem* a, const TreeItem* b) { return a->row() < b->row(); });
    takeChildren(tags);
    dispose(tags);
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
    connect(tag, &TagEntry::shouldBeRemoved, this, &TagContainer::removeTag);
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
