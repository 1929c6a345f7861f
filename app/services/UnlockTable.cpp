#include "UnlockTable.h"

#include "ConfigFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMetaEnum>
#include <QRegularExpression>

#include <optional>

namespace {

using PermissionSet = QSet<Permissions::PERMISSION_ID>;

constexpr char FileName[] = "UnlockCodes";
constexpr char Group[] = "Codes";

struct DefaultEntry
{
    const char* digest;
    Permissions::PERMISSION_ID permission;
};

constexpr DefaultEntry DefaultEntries[] = {
    {"6c36f48f52b1f395cc3861dbeebb3d42b3d9c212", Permissions::TRACE_ENABLED},
    {"caf9b33931ab85e1f28e85bd9b778a2f51e0168c", Permissions::READER_UPDATE_BOOTLOADER},
    {"d2da7d8963e864c3dd6922946d97a3b1eee5190c", Permissions::SHOW_WILDCARD_ALL_FIRMWARE_FILES},
    {"1d8ad07242aa343cb81e1723b001cafd7e43ada4", Permissions::SHOW_WILDCARD_VORN_MIRTEL_FIRMWARE_FILES},
    {"1021a377dc0628bb32e24d3b6c4b78b480d36347", Permissions::SHOW_WILDCARD_VORN_FEMTOR_FIRMWARE_FILES},
    {"a81133f1edd1bd755e7470946a7b0c4a4f688a9b", Permissions::SHOW_WILDCARD_VORN_QUARVEL_FIRMWARE_FILES},
    {"a677ae2bdadb625a07c8038f1a2c29023899d352", Permissions::SHOW_WILDCARD_VORN_I2C_BRIDGE_FIRMWARE_FILES},
    {"4ab00e47110f0ad652b7b659ddc93ca5ae1f4fc2", Permissions::SHOW_WILDCARD_VORN_HID_KEYBOARD_FIRMWARE_FILES},
    {"1cff770e28b234f58eac8f6500327df20cf61f51", Permissions::SHOW_WILDCARD_VORN_PLOVAR_FIRMWARE_FILES},
    {"c3d2c8d5af311b6f22996c209b29d5c1dbc0c4a8", Permissions::SHOW_WILDCARD_VORN_KRESTO_RUSSIA_FIRMWARE_FILES},
    {"016c61c3563dcec9261b62b93252156cd22cfee6", Permissions::TAG_NXP_G2IL_IPHONE_BRIDGE},
};

std::optional<PermissionSet> parsePermissions(const QStringList& numbers)
{
    PermissionSet permissions;
    for (const QString& number : numbers) {
        bool ok = false;
        const int value = number.toInt(&ok);
        if (!ok || !QMetaEnum::fromType<Permissions::PERMISSION_ID>().valueToKey(value))
            return std::nullopt;
        permissions.insert(static_cast<Permissions::PERMISSION_ID>(value));
    }
    if (permissions.isEmpty())
        return std::nullopt;
    return permissions;
}

} // namespace

QString UnlockTable::digest(const QString& code)
{
    return QString::fromLatin1(QCryptographicHash::hash(code.toLatin1(), QCryptographicHash::Sha1).toHex());
}

void UnlockTable::createIfMissing()
{
    const auto file = ConfigFiles::open(FileName);
    if (QFile::exists(file->fileName()))
        return;
    file->beginGroup(Group);
    for (const DefaultEntry& entry : DefaultEntries)
        file->setValue(entry.digest, QString::number(entry.permission));
}

UnlockTable::Entries UnlockTable::read()
{
    Entries entries;
    const auto file = ConfigFiles::open(FileName);
    if (!QFile::exists(file->fileName())) {
        for (const DefaultEntry& entry : DefaultEntries)
            entries.insert(entry.digest, {entry.permission});
        return entries;
    }

    const QRegularExpression digestPattern("^[0-9a-f]{40}$");
    file->setFallbacksEnabled(false);
    file->beginGroup(Group);
    for (const QString& key : file->childKeys()) {
        const auto permissions = parsePermissions(file->value(key).toStringList());
        if (permissions && digestPattern.match(key).hasMatch()) {
            entries.insert(key, *permissions);
        } else {
            // The entry is not quoted: it may be a code that somebody wrote in place of its digest.
            qWarning("Skipping a malformed entry of %s", qUtf8Printable(file->fileName()));
        }
    }
    return entries;
}
