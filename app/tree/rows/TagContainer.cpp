#include "TagContainer.h"

#include "RowDisposal.h"
#include "TagEntry.h"

#include <utility>

void TagContainer::removeTag(const QString& tagId)
{
    if (TagEntry* tag = m_tags.take(tagId))
        deleteChildren({tag});
}

void TagContainer::clearTags()
{
    const QVector<TreeItem*> tags(m_tags.cbegin(), m_tags.cend());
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
