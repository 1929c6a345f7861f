#pragma once

#include "Job.h"

#include <optional>

class TreeItem;

/// The job that opens the settings of a row: the application's for the root, a reader's or a tag's.
/// Other rows, and null, have none.
std::optional<Job> settingsJobFor(const TreeItem* item);
