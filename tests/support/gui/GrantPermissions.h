#pragma once

#include "Permissions.h"

/// Adds a code for the permissions to the test's unlock table and returns it.
QString makeUnlockCode(const QList<Permissions::PERMISSION_ID>& permissions);

/// Unlocks the permissions with such a code. A grant lasts for the rest of the test class, so test
/// what is locked first.
void grantPermissions(const QList<Permissions::PERMISSION_ID>& permissions);
