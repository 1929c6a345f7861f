#include "Permissions.h"

#include "UnlockTable.h"

#include <algorithm>

Permissions Permissions::m_permissions;
Permissions* const Permissions::d = &Permissions::m_permissions;

Permissions::Permissions()
{
    UnlockTable::createIfMissing();
}

bool Permissions::activatePermission(const QString& code)
{
    const QSet<PERMISSION_ID> permissions = UnlockTable::read().value(UnlockTable::digest(code));
    if (permissions.isEmpty())
        return false;
    m_granted.unite(permissions);
    emit permissionsChanged();
    return true;
}

bool Permissions::readerAnyEngineering() const
{
    return std::any_of(m_granted.begin(), m_granted.end(), [](PERMISSION_ID permission) {
        return permission >= READER_ENGINEERING && permission <= TESK_READER_INTERFACE_SETTINGS;
    });
}
