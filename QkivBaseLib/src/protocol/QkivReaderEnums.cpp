#include "QkivReaderEnums.h"

#include <QStringList>

#include <initializer_list>

namespace {

QString nameAt(int value, std::initializer_list<const char*> names)
{
    const bool named = value >= 0 && value < static_cast<int>(names.size());
    return QString::fromLatin1(named ? names.begin()[value] : "Unknown");
}

} // namespace

QString QkivGlobal::readerModuleToString(ReaderModule module)
{
    return nameAt(module, {"VORN RM1", "VORN RM2", "VORN RM3", "TESK RM1", "TESK RM2"});
}

QString QkivGlobal::tagTypeToString(TagType type)
{
    // Every read names its tag type and every tag row keeps the name: one copy serves them all.
    static const QStringList names{"ISO6b",         "Gen2",         "Gen2 - NXP ReadProtected", "TESK Gen 1.0",
                                   "TESK Gen 1.3+", "TESK Gen 2.0", "TESK Gen 2.0 JASKEL"};
    return type >= 0 && type < names.size() ? names.at(type) : nameAt(type, {});
}

QString QkivGlobal::handlerStateToString(HandlerState state)
{
    return nameAt(state, {"Online", "Offline", "Restarting", "Not Responding", "Unknown Error"});
}

QString QkivGlobal::handlerActionToString(HandlerAction action)
{
    return nameAt(action, {"Offline", "Idle", "Scanning", "Waiting"});
}

QString QkivGlobal::readerSystemToString(ReaderSystem system)
{
    return nameAt(system, {"Bootloader", "Firmware"});
}

QMap<uint, QString> QkivGlobal::availableMemoryBanks(TagType type)
{
    if (type != TAG_GEN2)
        return {};
    return {{0, "Reserved"}, {1, "EPC"}, {2, "TID"}, {3, "User"}};
}
