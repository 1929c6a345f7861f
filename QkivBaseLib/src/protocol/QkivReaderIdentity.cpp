/*
 * Decodes the numbers that describe a reader: the type word yields family, module and application,
 * the revisions yield version texts, and the status register yields a list of messages. The family
 * sits in the top byte of the type word and the application in the low byte, which is looked up in
 * VornApplications. readerCaps combines these with the running system into a mask of features.
 * Nothing is remembered between calls, so the functions can be called in any order.
 */
#include "QkivReaderIdentity.h"

#include "QkivByteWriter.h"
#include "QkivBytes.h"
#include "QkivParameterTable.h"

using namespace QkivGlobal;

namespace {

// The top byte of the type word.
constexpr quint8 TeskFamily = 0x02;
// Families 0x80 to 0x83 and 0xFF count as VORN, but only 0x81 to 0x83 name a module. Readers with
// 0x80 or 0xFF therefore get MODULE_UNKNOWN and no firmware capabilities.
constexpr quint8 LowestVornFamily = 0x80;
constexpr quint8 VornRm1 = 0x81;
constexpr quint8 VornRm3 = 0x83;
constexpr quint8 UnprogrammedVornFamily = 0xFF;

constexpr quint32 NeedsReplugHardwareBit = 0x100;

quint8 familyByte(quint32 readerType)
{
    return readerType >> 24;
}

bool isVornModule(quint32 readerType)
{
    return familyByte(readerType) >= VornRm1 && familyByte(readerType) <= VornRm3;
}

struct VornApplication
{
    ApplicationId id;
    const char* name;
    // Decides whether a VORN module gets CAP_APPLICATION_SETTINGS.
    bool hasSettings;
};

constexpr VornApplication VornApplications[] = {
    {APP_STANDARD, "Standard", false},
    {APP_VORN_SCANNER, "Scanner", true},
    {APP_VORN_MIRTEL, "MIRTEL", false},
    {APP_VORN_QUARVEL_DIAG, "QUARVEL Diagnostic", true},
    {APP_VORN_FEMTOR, "FEMTOR", true},
    {APP_VORN_I2C_BRIDGE, "I2C to UART Bridge", true},
    {APP_VORN_HID_KEYBOARD, "HID Keyboard", true},
    {APP_VORN_PLOVAR, "Plovar", true},
    {APP_VORN_STENNIC, "Stennic", true},
    {APP_VORN_ZORV_BUZZER, "ZORV Buzzer", true},
    {APP_VORN_KRESTO_RUSSIA, "Kresto Russia", false},
    {APP_VORN_PRANDEL, "Prandel", true},
};

VornApplication vornApplication(quint32 readerType)
{
    for (const VornApplication& application : VornApplications) {
        if (application.id == applicationId(readerType))
            return application;
    }
    // An id that is not in the table gets an empty name and no settings, so callers need no
    // separate check.
    return {APP_WILDCARD, "", false};
}

quint32 firmwareCaps(quint32 readerType, quint32 softwareRevision)
{
    quint32 caps = CAP_SETTINGS | CAP_PERMANENT_SETTINGS;
    if (isTESK(readerType)) {
        caps |= CAP_ENGINEERING;
        if (applicationId(readerType) == APP_TESK_DIRECT_MODE)
            caps |= CAP_APPLICATION_SETTINGS;
        return caps;
    }
    // The two basic capabilities set above are dropped here, since the family is neither TESK nor
    // a known VORN module.
    if (!isVornModule(readerType))
        return 0;
    if (Kiv::VornFeature::EngineeringDialog.admits(softwareRevision))
        caps |= CAP_ENGINEERING;
    if (vornApplication(readerType).hasSettings)
        caps |= CAP_APPLICATION_SETTINGS;
    return caps;
}

/// As in "v02.20": one digit per four bits.
QString versionText(quint16 version)
{
    return QString::asprintf("v%02X.%02X", version >> 8, version & 0xFF);
}

QString wordText(quint32 word)
{
    return bytesToString(QkivByteWriter().u32(word).bytes());
}

} // namespace

bool QkivGlobal::isVORN(quint32 readerType)
{
    const quint8 family = familyByte(readerType);
    return (family >= LowestVornFamily && family <= VornRm3) || family == UnprogrammedVornFamily;
}

bool QkivGlobal::isTESK(quint32 readerType)
{
    return familyByte(readerType) == TeskFamily;
}

ReaderType QkivGlobal::readerFamily(quint32 readerType)
{
    if (isVORN(readerType))
        return READER_PASSIVE;
    return isTESK(readerType) ? READER_ACTIVE : READER_UNKNOWN;
}

ReaderModule QkivGlobal::readerModule(quint32 readerType)
{
    // The module values must stay consecutive: family 0x82 gives 0 + 0x82 - 0x81 = 1, which is
    // MODULE_VORN_RM2.
    if (isVornModule(readerType))
        return static_cast<ReaderModule>(MODULE_VORN_RM1 + familyByte(readerType) - VornRm1);
    // The narrowing keeps only the second-highest byte. Type word 0x02010003 gives generation 1
    // and so MODULE_TESK_RM2; a generation above 1 is unknown.
    const quint8 generation = readerType >> 16;
    if (isTESK(readerType) && generation <= MODULE_TESK_RM2 - MODULE_TESK_RM1)
        return static_cast<ReaderModule>(MODULE_TESK_RM1 + generation);
    return MODULE_UNKNOWN;
}

quint32 QkivGlobal::readerCaps(quint32 readerType, quint32 hardwareRevision, quint32 softwareRevision,
                               ReaderSystem system)
{
    // While the bootloader runs, an update is the only thing offered from this choice, whatever
    // the type and software revision say.
    quint32 caps = system == SYSTEM_BOOTLOADER ? quint32{CAP_UPDATE} : firmwareCaps(readerType, softwareRevision);
    // Applies in the bootloader as well as in the firmware, because it depends on the hardware
    // alone.
    if (hardwareRevision & NeedsReplugHardwareBit)
        caps |= CAP_REPLUG_AFTER_SWITCH;
    return caps;
}

QString QkivGlobal::readerTypeToString(quint32 readerType)
{
    return wordText(readerType);
}

QString QkivGlobal::serialNumberToString(quint32 serialNumber)
{
    return wordText(serialNumber);
}

QString QkivGlobal::applicationToString(quint32 readerType)
{
    if (isVORN(readerType))
        return vornApplication(readerType).name;
    if (isTESK(readerType) && applicationId(readerType) == APP_STANDARD)
        return "Standard";
    if (isTESK(readerType) && applicationId(readerType) == APP_TESK_DIRECT_MODE)
        return "Direct Mode";
    return {};
}

QString QkivGlobal::hardwareRevisionToString(quint32 revision)
{
    return wordText(revision);
}

QString QkivGlobal::softwareRevisionToString(quint32 revision)
{
    // Must be tested first: with all bits set, the value would otherwise read as a test build with
    // application vFF.FF and kernel v7F.FF.
    if (revision == NoRevision)
        return "No software installed";
    QString text = "Kernel - " + versionText(kernelRevision(revision));
    // The text grows from the back, so the test mark ends up in front. Revision 0x01028220 gives
    // "Test - Appl - v01.02 Kernel - v02.20".
    if (applicationRevision(revision) != 0)
        text.prepend("Appl - " + versionText(applicationRevision(revision)) + ' ');
    if (revision & TestBuildBit)
        text.prepend("Test - ");
    return text;
}

QString QkivGlobal::bootloaderRevisionToString(quint32 revision)
{
    // Only the low 16 bits are shown; the upper half is ignored unless the whole word is
    // NoRevision.
    return revision == NoRevision ? "No bootloader installed" : versionText(static_cast<quint16>(revision));
}

QStringList QkivGlobal::statusRegisterToStrings(quint64 statusRegister)
{
    static const QStringList Names = {"PLL not locked",         "Reflected power too high", "Temperature too high",
                                      "Supply voltage too low", "Stored settings damaged",  "Tag events were dropped"};
    QStringList texts;
    // Stops after the highest set bit. Register 0x21 gives "PLL not locked" and "Tag events were
    // dropped"; bits from 6 upwards have no name and read as "Bit 6" and so on.
    for (int bit = 0; statusRegister != 0; ++bit, statusRegister >>= 1) {
        if (statusRegister & 1)
            texts << Names.value(bit, QString("Bit %1").arg(bit));
    }
    return texts;
}
