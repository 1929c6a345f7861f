#pragma once

#include "Permissions.h"

#include <QMap>

/// The file that says which unlock code grants which permissions. It lies beside the settings
/// file and holds digests only, never a code.
namespace UnlockTable {

using Entries = QMap<QString, QSet<Permissions::PERMISSION_ID>>;

/// The SHA-1 digest of the code's Latin-1 bytes in lower-case hexadecimal.
QString digest(const QString& code);

/// Writes the default entries unless the file exists.
void createIfMissing();

/// The entries by digest: the file's well-formed ones, or the defaults if there is no file.
Entries read();

} // namespace UnlockTable
