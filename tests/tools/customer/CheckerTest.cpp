/*
 * Tests the Hurnet Checker tool, the menus that offer it, and the decoding of tag ids into printed
 * ones. The dialog tests set up a simulated reader in a ToolDesk, which runs the tool and hands a
 * WindowDriver to the script. The scripts then compare what the window shows with the state of the
 * device, such as whether it still scans. Permissions are granted before the desk is built.
 */
#include "Hurnet_TagCountChecker.h"
#include "TestRunner.h"
#include "ToolController.h"
#include "ToolDesk.h"
#include "VisualId.h"

#include <QMenu>
#include <QSignalSpy>

using namespace Sim;

namespace {

/// With partition 5 and the item reference 12345.
QByteArray sgtin(quint8 filter, quint64 company, quint64 serial)
{
    // The company number has 24 bits here: its upper 18 end this word and its lower 6 begin the
    // next. Filter 1 gives a head that starts with 0x302. A company of 2^24 or more would spill
    // into the partition bits.
    const quint32 head = 0x30u << 24 | filter << 21 | 5 << 18 | company >> 6;
    // After the 6 company bits come 20 bits of item reference and 38 of serial number, so the
    // serial has to stay below 2^38. Together the two words make the 12 bytes of a tag id.
    return QkivByteWriter().u32(head).u64(company << 58 | quint64(12345) << 38 | serial).bytes();
}

QStringList menuEntries(Program& program, const QString& menu)
{
    QStringList texts;
    for (const QAction* action : program.ui().find<QMenu>(menu)->actions())
        texts << action->text();
    return texts;
}

} // namespace

class CheckerTest : public QObject
{
    Q_OBJECT

private slots:
    void customersToolsAppearOnceWhenUnlocked()
    {
        Program program;
        // The spy is set up before the grants, so that it counts the changes they cause.
        const QSignalSpy customChanges(program.component<ToolController>(), &ToolController::customToolsChanged);
        QCOMPARE(menuEntries(program, "menuCustomTools"), QStringList());
        QCOMPARE(menuEntries(program, "menuDemos"), {"G2iL LED Demo"});

        grantPermissions({Permissions::TOOL_HURNET_CHECKER, Permissions::TOOL_QUARVEL_DIAGNOSTICS});
        // This grant adds a demo and leaves the custom tools as they were, so the signal count
        // below stays at one.
        grantPermissions({Permissions::TOOL_GLAVIN_TOY_DEMO});
        QCOMPARE(menuEntries(program, "menuCustomTools"), QStringList({"Quarvel Diagnostic", "Hurnet Checker"}));
        QCOMPARE(menuEntries(program, "menuDemos"), QStringList({"G2iL LED Demo", "Glavin UART-Bridge Demo"}));
        QCOMPARE(customChanges.size(), 1);
    }

    void decodesVisualIds()
    {
        using namespace VisualId;
        const QByteArray plain = hexBytes("300833B2DDD9014000000001");
        // The 24 hexadecimal digits are cut into groups of 5, 7, 7 and 5; the next format cuts
        // them into 9 and five times 3.
        QCOMPARE(of(plain, Niederoesterreich), "30083.3b2ddd9.0140000.00001");
        QCOMPARE(of(plain, WostrinHex), "300833b2d.dd9.014.000.000.001");
        // Eight bytes are too few and, in the next case, fourteen too many: an id has to have
        // twelve.
        QCOMPARE(of(plain.left(8), Niederoesterreich), "INVALID");
        QCOMPARE(of(plain + "ab", WostrinHex), "INVALID");
        QCOMPARE(of(plain, -1), "INVALID");
        // The length is right here, but the first byte is 0x78 and not the 0x30 that sgtin()
        // writes.
        QCOMPARE(of(QByteArray(12, 'x'), Sgtin96), "INVALID");

        // The serial is padded to nine digits, 001234567, and a dot is set before the last five.
        QCOMPARE(of(sgtin(0, 5711532, 1234567), Fennar), "5711532.012345.<b>0012.34567</b>");
        // 274877906943 is 2^38 - 1, the largest serial that fits. It is longer than nine digits
        // and is shown whole, with the dot still before the last five.
        QCOMPARE(of(sgtin(0, 5711532, 274877906943), Fennar), "5711532.012345.<b>2748779.06943</b>");
        // Fennar takes filter 0 in the cases above; with filter 1 the text is marked invalid, and
        // the filter is put before the number.
        QCOMPARE(of(sgtin(1, 5711532, 1234567), Fennar), "<b>INVALID:</b> 1 5711532.012345.001234567");
        QCOMPARE(of(sgtin(2, 8719783, 1234567), WostrinSgtin), "8719783.012345.<b>001234567</b>");
        // The filter is the same as in the case before, so it is the company 42 that is refused.
        // It is padded to seven digits.
        QCOMPARE(of(sgtin(2, 42, 7), WostrinSgtin), "<b>INVALID:</b> 2 0000042.012345.000000007");
        QCOMPARE(of(sgtin(3, 42, 274877906943), Sgtin96), "3 0000042.012345.<b>274877906943</b>");
    }

    void aLostReaderEndsTheCheckAtOnceAndSaysSo()
    {
        grantPermissions({Permissions::TOOL_HURNET_CHECKER});
        ToolDesk desk(passiveReader().withTag(plainTag()));
        desk.run<Hurnet_TagCountChecker>("Hurnet Checker", [&](WindowDriver& window) {
            const QString name = window.text("readerIdEdit");
            // One tag is in the field, so a count of two cannot be reached, and 60 seconds is
            // longer than QTRY_COMPARE waits. What ends the check below can then be neither the
            // count nor the time limit.
            window.setValue("expectedCountSpinBox", 2);
            window.setValue("maxScanTimeSpinBox", 60);
            window.click("startButton");
            QTRY_COMPARE(window.value("tagCountLcdNumber"), 1);

            desk.device.dropLink();
            QTRY_COMPARE(window.text("startButton"), "Start");
            QCOMPARE(window.text("statusLabel"), "ERR");
            QVERIFY2(window.pane().endsWith("-- Lost the reader " + name + " --"), qUtf8Printable(window.pane()));
            QCOMPARE(window.paneState(), StatusPane::Error);
        });
    }

    void judgesTheCount()
    {
        grantPermissions({Permissions::TOOL_HURNET_CHECKER});
        ReaderSpec spec = passiveReader();
        // The serials are out of order on purpose: the first and last tag shown below are 2 and 9,
        // the smallest and the largest, whatever order they are read in.
        for (const int serial : {5, 9, 2})
            spec.withTag(plainTag().withId(sgtin(0, 8719783, serial)));
        ToolDesk desk(spec);

        desk.run<Hurnet_TagCountChecker>("Hurnet Checker", [&](WindowDriver& window) {
            // Runs one check from start to end. Besides the window it looks at the device, which
            // must have stopped scanning and switched its antenna off.
            const auto check = [&](int expected, int seconds) {
                window.setValue("expectedCountSpinBox", expected);
                window.setValue("maxScanTimeSpinBox", seconds);
                window.click("startButton");
                QCOMPARE(window.text("statusLabel"), "SCAN");
                QTRY_COMPARE(window.text("startButton"), "Start");
                QVERIFY(!desk.device.isScanning() && !desk.device.antennaPower());
            };
            window.select("tagTypeComboBox", "Wostrin SGTIN");
            // Three tags cannot make four, so this check runs into its limit of one second.
            check(4, 1);
            QCOMPARE(window.text("statusLabel"), "ERR");
            QVERIFY(window.pane().endsWith("Timeout\nStopping"));
            QCOMPARE(window.paneState(), StatusPane::Error);
            QCOMPARE(window.text("firstTagTextEdit"), "");

            // The count stops at the two expected, although three tags are in the field.
            check(2, 60);
            QCOMPARE(window.value("tagCountLcdNumber"), 2);

            check(3, 60);
            QCOMPARE(window.text("statusLabel"), "OK");
            QCOMPARE(window.paneState(), StatusPane::Ok);
            QCOMPARE(window.text("firstTagTextEdit"), "8719783.012345.000000002");
            QCOMPARE(window.text("lastTagTextEdit"), "8719783.012345.000000009");
            window.saveScreenshot("ok");
        });

        // A second dialog on the same desk: it remembers the expected count of the last check but
        // not its result.
        desk.run<Hurnet_TagCountChecker>("Hurnet Checker", [&](WindowDriver& window) {
            QCOMPARE(window.value("expectedCountSpinBox"), 3);
            QCOMPARE(window.text("statusLabel"), "");
            window.setValue("expectedCountSpinBox", 4);
            // Closing the window in the middle of a check has to stop the scan too.
            window.click("startButton");
            window.click("closeButton");
        });
        QVERIFY(!desk.device.isScanning());
    }

    void configureEndsTheCheckAndACancelKeepsTheReader()
    {
        grantPermissions({Permissions::TOOL_HURNET_CHECKER});
        ToolDesk desk(passiveReader().withTags(manyTags(2)));
        desk.run<Hurnet_TagCountChecker>("Hurnet Checker", [&](WindowDriver& window) {
            const QString name = window.text("readerIdEdit");
            // With two tags and three expected, the check is still running when the configuration
            // is opened.
            window.setValue("expectedCountSpinBox", 3);
            window.setValue("maxScanTimeSpinBox", 60);
            window.click("startButton");
            QTRY_COMPARE(window.value("tagCountLcdNumber"), 2);

            ToolDesk::cancelConfigure(window);
            QCOMPARE(window.text("statusLabel"), "ERR");
            QVERIFY(window.text("startButton") == "Start" && window.isEnabled("settingsGroupBox"));
            QVERIFY(!desk.device.isScanning() && !desk.device.antennaPower());
            QCOMPARE(window.text("readerIdEdit"), name);

            // The reader was kept, so a new check works without choosing it again.
            window.setValue("expectedCountSpinBox", 2);
            window.click("startButton");
            QTRY_COMPARE(window.text("statusLabel"), "OK");
        });
    }
};

VESMIRA_TEST(CheckerTest)
#include "CheckerTest.moc"
