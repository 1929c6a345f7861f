/*
 * Drives CGen2NxpG2I2CDialog against a simulated reader with one tag, and checks both what the
 * dialog shows and what reaches the device. Each test builds a Bench and a dialog, then hands
 * driveForTag a script that clicks and types while the dialog is open. The config word passed to
 * readerWithChip decides whether a synchronised run gets as far as reading the register. A failing
 * check macro returns from the function it stands in, so inside a script it ends the script and
 * not the test around it.
 */
#include "CGen2NxpG2I2CDialog.h"
#include "ChipTestSupport.h"
#include "TestRunner.h"
#include "UcodeI2cChip.h"

#include <QTableView>

using namespace Sim;

namespace {

// With this bit in the config word, a run that has synchOnCheckBox ticked goes on to read the
// register. A word without it, such as 0x0040, holds the run at the check.
constexpr quint16 DownloadIndicator = 0x8000;
// Limit for filling the history beyond 200 rows, which takes many reads and may need more than the
// five seconds a QTRY macro waits by default.
constexpr int PatienceMs = 60000;

ReaderSpec readerWithChip(quint16 configWord)
{
    // The chip is given a single download, 0x80FE. The bits and the history text expected below
    // are derived from this value, so they have to change together with it.
    return passiveReader().withTag(
        ucodeI2cTag(configWord).withChip<UcodeI2cChip>([](UcodeI2cChip& chip) { chip.downloads = {0x80FE}; }));
}

QAbstractItemModel* history(const WindowDriver& window)
{
    return window.find<QTableView>("readHistoryTableView")->model();
}

} // namespace

class I2CDemoTest : public QObject
{
    Q_OBJECT

private slots:
    void readsTheRegisterInEveryMode_data()
    {
        // The columns hold what the device should see in each mode: whether the antenna stays
        // powered during the run, and whether any read goes by handle.
        QTest::addColumn<bool>("fieldOn");
        QTest::addColumn<bool>("byHandle");
        // The row names are also the texts picked in modeComboBox, so they must match its entries
        // exactly.
        QTest::newRow("ID Based") << false << false;
        QTest::newRow("ID Based Power") << true << false;
        QTest::newRow("Handle Based Power") << true << true;
    }

    void readsTheRegisterInEveryMode()
    {
        // The indicator is set from the start because synchronisation is on in a fresh dialog and
        // would otherwise hold the run before its first row.
        Bench bench(readerWithChip(DownloadIndicator));
        CGen2NxpG2I2CDialog dialog;
        driveForTag(dialog, bench, [&](WindowDriver& window) {
            window.select("modeComboBox", QTest::currentDataTag());
            window.click("startReadButton");
            QTRY_VERIFY(history(window)->rowCount() > 0);
            // QTEST compares with the named column of the current row. The power is looked at
            // while the run is still going, since ending it switches the antenna off in the modes
            // that use it.
            QTEST(bench.device().antennaPower(), "fieldOn");
            QTEST(bench.device().count(Command::ReadByHandle) > 0, "byHandle");
            QVERIFY(!window.isEnabled("settingsBox"));
            QCOMPARE(history(window)->index(0, 1).data(), "80fe");
            // The first digit of a label picks the byte and the second the bit. 0x80FE has the
            // high byte 0x80, so bit17 is 1 and bit10 is 0, and the low byte 0xFE, so bit07 is 1
            // and bit00 is 0.
            QCOMPARE(window.text("bit17") + window.text("bit10") + window.text("bit07") + window.text("bit00"), "1010");
            QCOMPARE(background(window, "bit17"), Qt::blue);
            // Escape comes in the middle of a run, without a click to stop it first, so leaving
            // the dialog must itself switch the antenna off.
            window.pressEscape();
            QVERIFY(!bench.device().antennaPower());
        });
    }

    void synchronisationWaitsForTheIndicator()
    {
        Bench bench(readerWithChip(0x0040));
        CGen2NxpG2I2CDialog dialog;
        driveForTag(dialog, bench, [&](WindowDriver& window) {
            window.click("startReadButton");
            QTRY_COMPARE(window.pane(), "Start ...\nChecking Download bit ...\nRead ConfigWord 0040");
            // The same button stops a run that is still waiting for the indicator. No row may have
            // been added by then, because the register was not read.
            window.click("startReadButton");
            QCOMPARE(window.pane(), "-- Measurement ended--");
            QCOMPARE(history(window)->rowCount(), 0);

            int rowsAfterDrop = 0;
            // The connection ends with this object. It is declared after rowsAfterDrop and thus
            // destroyed before it, so the lambda cannot write to a variable that is gone.
            const QObject context;
            // rowsRemoved is emitted after the rows have left the model, so the lambda records how
            // many remain. The history grows past its limit, is trimmed, and must be left with 201
            // rows.
            connect(history(window), &QAbstractItemModel::rowsRemoved, &context,
                    [&] { rowsAfterDrop = history(window)->rowCount(); });
            window.setChecked("synchOnCheckBox", false);
            window.click("startReadButton");
            QTRY_COMPARE_WITH_TIMEOUT(rowsAfterDrop, 201, PatienceMs);

            bench.device().refuse(Command::ReadTag);
            QTRY_COMPARE(window.paneState(), StatusPane::Error);
            // Stopping after a failed read adds the closing line but must keep the error state, or
            // the failure would be hidden by an ordinary end.
            window.click("startReadButton");
            QVERIFY(window.pane().endsWith("-- Measurement ended--"));
            QCOMPARE(window.paneState(), StatusPane::Error);
        });
    }

    void doesNotStartWithoutAPasswordOrAHandle()
    {
        Bench bench(readerWithChip(DownloadIndicator));
        bench.device().setTagPresent(false);
        CGen2NxpG2I2CDialog dialog;
        driveForTag(dialog, bench, [&](WindowDriver& window) {
            // Both boxes come from one click and must be expected before it, as they are modal and
            // have to be answered while the click is being handled.
            ModalAnswers modals;
            modals.expectBox();
            modals.expectBox();
            window.type("accessPasswordEdit", "1");
            window.click("startReadButton");
            QTRY_COMPARE(modals.texts(),
                         QStringList({"The current password is not a valid!", "The password is not valid!"}));
            // The caption is still the one from before any run, which shows that the bad password
            // stopped the start. After a run that began and failed, the caption is "Start", as
            // checked further down.
            QCOMPARE(window.text("startReadButton"), "Start Read");

            window.type("accessPasswordEdit", "00000000");
            window.select("modeComboBox", "Handle Based Power");
            window.click("startReadButton");
            QTRY_COMPARE(window.pane(), "-- Could not get handle --");
            QCOMPARE(window.paneState(), StatusPane::Error);
            QCOMPARE(window.text("startReadButton"), "Start");
            QVERIFY(!bench.device().antennaPower());
        });
    }

    void runsOnceForTwoClicksAndKeepsItsChoicesAfterOk()
    {
        Bench bench(readerWithChip(DownloadIndicator));
        CGen2NxpG2I2CDialog dialog;
        const int result = driveForTag(dialog, bench, [&](WindowDriver& window) {
            window.select("modeComboBox", "Handle Based Power");
            window.setChecked("synchOnCheckBox", false);
            window.click("startReadButton");
            // The second click follows without any wait. History rows must still arrive, and a
            // single handle request shows that the two clicks did not lead to two runs.
            window.click("startReadButton");
            QTRY_VERIFY(history(window)->rowCount() > 1);
            // One run fetches one handle while its reads succeed.
            QCOMPARE(bench.device().count(Command::CustomTagCommand), 1);
            // OK is clicked while the run is going, so accepting has to end it and switch the
            // antenna off, just as Escape does.
            window.click("okButton");
            QVERIFY(!bench.device().antennaPower());
        });
        QCOMPARE(result, QDialog::Accepted);

        // The same dialog object is opened again. Bits, password, messages and caption start
        // afresh, while the mode, the checkbox and the history rows are kept.
        driveForTag(dialog, bench, [&](WindowDriver& window) {
            QCOMPARE(window.text("bit17") + window.text("bit00"), "XX");
            QCOMPARE(window.text("accessPasswordEdit"), "00-00-00-00");
            QCOMPARE(window.pane(), "");
            QCOMPARE(window.text("modeComboBox"), "Handle Based Power");
            QVERIFY(!window.isChecked("synchOnCheckBox"));
            QVERIFY(history(window)->rowCount() > 1);
            QCOMPARE(window.text("startReadButton"), "Start");
        });
    }

    void outlastsShortRepliesAndItsReader()
    {
        Bench bench(readerWithChip(DownloadIndicator));
        // The register has two bytes and this reply has one, so it must count as a failed read and
        // leave the bits at X instead of being shown as half a value.
        bench.device().answerAlways(Command::ReadByHandle, hexBytes("FF"));
        CGen2NxpG2I2CDialog dialog;
        driveForTag(dialog, bench, [&](WindowDriver& window) {
            window.select("modeComboBox", "Handle Based Power");
            window.click("startReadButton");
            QTRY_VERIFY(window.pane().endsWith("Retrieved handle..."));
            QCOMPARE(window.paneState(), StatusPane::Error);
            QCOMPARE(window.text("bit00"), "X");
            // The reader goes away during the run. The dialog has to report that it gets no handle
            // any more, and its button must still be able to end the run.
            QVERIFY(bench.unplug());
            QTRY_COMPARE(window.pane(), "-- Could not get Handle of tag --");
            window.click("startReadButton");
            QCOMPARE(window.text("startReadButton"), "Start");
        });
    }
};

VESMIRA_TEST(I2CDemoTest)
#include "I2CDemoTest.moc"
