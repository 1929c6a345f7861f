/*
 * Turns enum values into display texts by using each value as an index into a list of names. The
 * order of each list must therefore match the numbering of its enum, and a value outside the list
 * reads "Unknown".
 */
#include "QkivReaderEnums.h"

#include <QStringList>

namespace {

// Each list is made once and hands out copies of its texts: every read names its tag type, and
// every tag row keeps the name.
QString nameAt(int value, const QStringList& names)
{
    return value >= 0 && value < names.size() ? names.at(value) : QStringLiteral("Unknown");
}

} // namespace

QString QkivGlobal::readerModuleToString(ReaderModule module)
{
    static const QStringList names{"VORN RM1", "VORN RM2", "VORN RM3", "TESK RM1", "TESK RM2"};
    return nameAt(module, names);
}

QString QkivGlobal::tagTypeToString(TagType type)
{
    // TAG_TESK_GEN_2_0_JASKEL is 6 and picks the last name; TAG_UNKNOWN is 7, just past the end,
    // and so needs no entry.
    static const QStringList names{"ISO6b",         "Gen2",         "Gen2 - NXP ReadProtected", "TESK Gen 1.0",
                                   "TESK Gen 1.3+", "TESK Gen 2.0", "TESK Gen 2.0 JASKEL"};
    return nameAt(type, names);
}

QString QkivGlobal::handlerStateToString(HandlerState state)
{
    static const QStringList names{"Online", "Offline", "Restarting", "Not Responding", "Unknown Error"};
    return nameAt(state, names);
}

QString QkivGlobal::handlerActionToString(HandlerAction action)
{
    static const QStringList names{"Offline", "Idle", "Scanning", "Waiting"};
    return nameAt(action, names);
}

QString QkivGlobal::readerSystemToString(ReaderSystem system)
{
    static const QStringList names{"Bootloader", "Firmware"};
    return nameAt(system, names);
}

QMap<uint, QString> QkivGlobal::availableMemoryBanks(TagType type)
{
    // Read-protected NXP tags have a type of their own and get no banks here.
    if (type != TAG_GEN2)
        return {};
    return {{0, "Reserved"}, {1, "EPC"}, {2, "TID"}, {3, "User"}};
}
