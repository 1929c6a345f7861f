/*
 * Picks the settings job by the row's class or, for the root, its type; a tag's job needs its
 * reader, tag and antenna ids together.
 */
#include "SettingsJob.h"

#include "Jobs.h"
#include "ReaderEntry.h"
#include "TagEntry.h"

std::optional<Job> settingsJobFor(const TreeItem* item)
{
    // qobject_cast gives null for null, so a null item falls through to the end.
    if (const auto* reader = qobject_cast<const ReaderEntry*>(item))
        return Jobs::showSettingsOfReader(reader->readerId());
    if (const auto* tag = qobject_cast<const TagEntry*>(item))
        return Jobs::showSettingsOfTag(tag->reader()->readerId(), tag->tagId(), tag->antennaId());
    if (item && item->itemType() == TreeItem::RootRow)
        return Jobs::showApplicationSettings();
    return std::nullopt;
}
