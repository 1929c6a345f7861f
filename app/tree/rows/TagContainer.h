#pragma once

#include "TreeItem.h"

#include <QHash>

class TagEntry;

/// A row under which tag rows hang, by their ids: a reader or one of its antennas.
class TagContainer : public TreeItem
{
    Q_OBJECT

public:
    using TreeItem::TreeItem;

    bool containsTag(const QString& tagId) const { return m_tags.contains(tagId); }
    TagEntry* tag(const QString& tagId) const { return m_tags.value(tagId); }
    /// The ids of the tag rows directly under this row.
    QStringList tags() const { return m_tags.keys(); }

    virtual TagEntry* appendTag(const QString& tagType, const QString& tagId, const QString& visualTagId) = 0;
    void removeTag(const QString& tagId);
    /// Tag rows of this row, taken out together.
    void removeTags(const QVector<TreeItem*>& tags);
    void clearTags() override;

    /// Both reach every tag row below this row.
    void removeRSSI();
    void removeReadFrequency();

protected:
    TagEntry* adoptTag(TagEntry* tag);

private:
    void forEachTag(void (TagEntry::*operation)());

    QHash<QString, TagEntry*> m_tags;
};
