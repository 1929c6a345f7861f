/*
 * Stores the permission numbers under the digest of a made-up code, then activates that code
 * through Permissions, so a grant passes the program's own check.
 */
#include "GrantPermissions.h"

#include "ConfigFiles.h"
#include "TestFailure.h"
#include "UnlockTable.h"

QString makeUnlockCode(const QList<Permissions::PERMISSION_ID>& permissions)
{
    QStringList numbers;
    for (const Permissions::PERMISSION_ID permission : permissions)
        numbers.append(QString::number(permission));
    // Permissions numbered 3 and 7 give "test-3-7".
    const QString code = "test-" + numbers.join('-');
    ConfigFiles::open("UnlockCodes")->setValue("Codes/" + UnlockTable::digest(code), numbers);
    return code;
}

void grantPermissions(const QList<Permissions::PERMISSION_ID>& permissions)
{
    if (!Permissions::d->activatePermission(makeUnlockCode(permissions)))
        failTest("The unlock code was refused");
}
