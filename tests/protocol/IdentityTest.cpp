/*
 * Tests the functions that turn a reader's type, revision and status numbers into capabilities and
 * text, with fixed inputs and no device.
 */
#include "QkivReaderIdentity.h"
#include "TestRunner.h"

using namespace QkivGlobal;

class IdentityTest : public QObject
{
    Q_OBJECT

private slots:
    void derivesCapabilities()
    {
        const struct
        {
            quint32 type, hardware, software;
            ReaderSystem system;
            quint32 caps;
        } cases[] = {
            {0x81000001, 1, 38, SYSTEM_FIRMWARE, 0x20001},
            {0x83000001, 1, 39, SYSTEM_FIRMWARE, 0xA0001},
            {0x81000001, 1, 0x00500026, SYSTEM_FIRMWARE, 0x20001},
            {0x82000022, 1, 0x258, SYSTEM_FIRMWARE, 0xE0001},
            {0x82000013, 1, 0x258, SYSTEM_FIRMWARE, 0xA0001},
            {0x82000003, 1, 0x258, SYSTEM_FIRMWARE, 0xA0001},
            {0x02000001, 1, 1, SYSTEM_FIRMWARE, 0xA0001},
            {0x02010003, 1, 1, SYSTEM_FIRMWARE, 0xE0001},
            {0x80000004, 1, 0x258, SYSTEM_FIRMWARE, 0},
            {0x81000004, 0x101, 0x258, SYSTEM_BOOTLOADER, 0x10002},
        };
        for (const auto& c : cases)
            QCOMPARE(readerCaps(c.type, c.hardware, c.software, c.system), c.caps);
    }

    void tellsFamiliesAndModules()
    {
        const auto module = [](quint32 type) { return readerModuleToString(readerModule(type)); };
        QCOMPARE(module(0x81000001), "VORN RM1");
        QCOMPARE(module(0x83000001), "VORN RM3");
        QCOMPARE(module(0x02000001), "TESK RM1");
        QCOMPARE(module(0x02010001), "TESK RM2");
        QCOMPARE(module(0x02020001), "Unknown");
        // The top byte decides: 80 to 83 and FF belong to the family, and the next line takes the
        // values right beside these ranges.
        QVERIFY(isVORN(0x80000000) && isVORN(0x83FFFFFF) && isVORN(0xFF000000));
        QVERIFY(!isVORN(0x7FFFFFFF) && !isVORN(0x84000000) && !isVORN(0xFEFFFFFF));
        // Just the low byte of the application number goes into the type, so 0x1FF gives FF and
        // the 1 does not spill into the byte before it.
        QCOMPARE(readerTypeToString(readerTypeWithApplication(0x810A0001, 0x1FF)), "81-0A-00-FF");
        QCOMPARE(applicationToString(0x02000001), "Standard");
        QCOMPARE(applicationToString(0x02000004), "");
        QCOMPARE(applicationToString(0x81000003), "");
        QCOMPARE(tagTypeToString(TAG_GEN2), "Gen2");
        QCOMPARE(tagTypeToString(TAG_TESK_GEN_2_0_JASKEL), "TESK Gen 2.0 JASKEL");
        QCOMPARE(tagTypeToString(TAG_UNKNOWN), "Unknown");
        // A number outside the enumeration must give a text too.
        QCOMPARE(tagTypeToString(TagType(-1)), "Unknown");
    }

    void writesRevisionsAndStatusBits()
    {
        QCOMPARE(softwareRevisionToString(0x0220), "Kernel - v02.20");
        // The high half is the application's revision and the low half the kernel's, one byte for
        // each part. Bit 15 marks a test version and is left out of the number: 8220 reads as
        // v02.20.
        QCOMPARE(softwareRevisionToString(0x01028220), "Test - Appl - v01.02 Kernel - v02.20");
        QCOMPARE(softwareRevisionToString(NoRevision), "No software installed");
        QCOMPARE(bootloaderRevisionToString(0x00010105), "v01.05");
        QCOMPARE(bootloaderRevisionToString(NoRevision), "No bootloader installed");
        // Bits are told from the lowest up. Bit 2 has a text, while bit 63 has none and is given
        // by its number.
        QCOMPARE(statusRegisterToStrings(0x8000000000000004), QStringList({"Temperature too high", "Bit 63"}));
    }
};

VESMIRA_TEST(IdentityTest)
#include "IdentityTest.moc"
