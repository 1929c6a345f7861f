/*
 * Walks through the tag dialogs for several chips against simulated tags, nesting one scripted
 * modal dialog inside another as the user would open them. Desk runs the whole program with one
 * reader and one tag: it scans, opens the tag's menu entry and lets the jobs finish, so a test can
 * repeat that cycle after changing the tag or the inventory mode. The table-driven test skips the
 * main window and opens the tag dialog directly on a Bench. Results are read both from the windows
 * and from the simulated device.
 */
#include "CGen2AmsSL900aDialog.h"
#include "CGen2EM4325Dialog.h"
#include "CGen2NxpConfigWord.h"
#include "CGen2NxpG2I2CDialog.h"
#include "CGen2NxpG2iLDialog.h"
#include "CGen2NxpResetReadProtectDialog.h"
#include "CGen2NxpSendToTransparentDialog.h"
#include "CGen2PassDialog.h"
#include "CGen2TagDialog.h"
#include "ChipTestSupport.h"
#include "Program.h"
#include "Reader.h"
#include "TestRunner.h"

#include <QDialogButtonBox>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

using namespace Sim;

namespace {

/// The program with one reader, which sees one tag.
class Desk
{
public:
    explicit Desk(const SimulatedTag& tag)
        : device(passiveReader().withTag(tag))
        , m_reader(qobject_cast<QkivKivVornReader*>(m_program.attach(device)->readerInterface()))
    {
        // Lets the jobs started by attaching the reader end before a test acts on it.
        m_program.finishJobs();
    }

    // The dialog type is a parameter because the same menu entry leads to different dialogs: a
    // read-protected tag opens CGen2NxpResetReadProtectDialog instead of the default.
    template <typename Dialog = CGen2TagDialog>
    void scanAndOpenTag(const ModalScript::Script& script)
    {
        const QString tagId = device.tag().idText();
        // Empties the list first, so that the row waited for next comes from a new scan and not
        // from an earlier one.
        m_program.ui().click("clearTagsButton");
        m_program.scanUntilShown(tagId);
        driveDialog<Dialog>([&] { m_program.chooseFromMenu(tagId, "Settings"); }, script);
        m_program.finishJobs();
    }

    // A failing QCOMPARE returns from this helper only; the calling test is marked as failed but
    // runs on.
    void setInventoryMode(ushort mode) { QCOMPARE(m_reader->setInventoryMode(mode), QkivGlobal::RES_OK); }

    // Must stay declared before m_program: members are built in this order and destroyed in
    // reverse, so the device exists when the program attaches it and outlives the program.
    SimulatedReader device;

private:
    Program m_program;
    QkivKivVornReader* m_reader;
};

template <typename Dialog>
void openWith(WindowDriver& window, const QString& button, const ModalScript::Script& script)
{
    driveDialog<Dialog>([&] { window.click(button); }, script);
}

} // namespace

/// The chip dialogs as a user reaches them.
class ChipJourneyTest : public QObject
{
    Q_OBJECT

private slots:
    void eachChipGetsItsDialog_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("g2im") << "nxpConfigWordButton"
                              << "NXP - UCODE G2iM+ Config Word";
        QTest::newRow("ucode7") << "nxpConfigWordButton"
                                << "NXP - UCODE 7 Config Word";
        QTest::newRow("ucode8") << "nxpConfigWordButton"
                                << "NXP - UCODE 8 Config Word";
        QTest::newRow("ucode-dna") << "nxpConfigWordButton"
                                   << "NXP - UCODE DNA Config Word";
        QTest::newRow("ucode-i2c viewer") << "nxpConfigWordButton"
                                          << "NXP - UCODE G2IC Config Word";
        QTest::newRow("ucode-i2c demo") << "nxpI2CDemoButton"
                                        << "NXP - I²C Demo";
        QTest::newRow("sl900a") << "amsSL900ADemoButton"
                                << "AMS SL900A Demo";
    }

    void eachChipGetsItsDialog()
    {
        QFETCH(QString, button);
        // The row name up to the first space is the key into tagModels(): "ucode-i2c viewer" and
        // "ucode-i2c demo" both give "ucode-i2c". The key has to exist there, since the factory
        // found is called at once.
        const QString chip = QString(QTest::currentDataTag()).section(' ', 0, 0);
        Bench bench(passiveReader().withTag(tagModels().value(chip)()));
        CGen2TagDialog dialog;
        driveExec(
            dialog, [&] { return dialog.exec(bench.reader(), bench.tagId(), 0); },
            [&](WindowDriver& hub) {
                openWith<ChipDialog>(hub, button, [&](WindowDriver& window) {
                    QTEST(window.window()->windowTitle(), "title");
                    QCOMPARE(window.text("tagIdEdit"), bench.tagId());
                });
            });
    }

    void exploresAG2iL()
    {
        Desk desk(nxpTag(0x8040));
        desk.scanAndOpenTag([&](WindowDriver& hub) {
            openWith<CGen2NxpConfigWord>(hub, "nxpConfigWordButton", [](WindowDriver& viewer) {
                viewer.click("readButton");
                // Cell 0 shows the highest bit: 0x8040 has bits 15 and 6 set, which are cells 0
                // and 9. The wait is needed because the word arrives some time after the click.
                QTRY_COMPARE(viewerCells(viewer), "1000000001000000");
            });
            openWith<CGen2NxpG2iLDialog>(hub, "nxpG2iLDemoButton", [&](WindowDriver& demo) {
                demo.click("readButton");
                demo.click("digitalOutButton");
                // The word sent is a mask of bits to flip, not the new value: 8040 with 0020
                // flipped gives the 8060 shown on the pane.
                QCOMPARE(writtenWords(desk.device), {"0020"});
                QCOMPARE(demo.pane(), "-- Read Control Word 8060 - OK --");
                demo.click("transparentButton");
                // Turning transparent mode on is not enough to send; the data choice has to be
                // clicked as well.
                QVERIFY(!demo.isEnabled("transparentSendDataButton"));
                demo.click("transparentDataButton");
                openWith<CGen2NxpSendToTransparentDialog>(demo, "transparentSendDataButton", [](WindowDriver& window) {
                    window.type("line1TextEdit", "Hi");
                });
                // The poll started by the first click has ended by now, as the button offers to
                // start it again.
                QCOMPARE(demo.text("readButton"), "Start Read");
            });
        });
        QCOMPARE(displayLine(desk.device, 0).trimmed(), "Hi");
    }

    void protectsATagAndFreesIt()
    {
        Desk desk(nxpTag().withAccessPassword(hexBytes("11223344")));
        ModalAnswers modals;
        modals.expectBox();
        desk.scanAndOpenTag([](WindowDriver& hub) {
            openWith<CGen2PassDialog>(hub, "nxpSetReadProtectButton", [](WindowDriver& prompt) {
                prompt.type("passwordLineEdit", "11223344");
                prompt.pressKey("passwordLineEdit", Qt::Key_Return);
            });
        });
        QVERIFY(desk.device.tag().isReadProtected());

        // From here on the tag is read-protected, so the scan needs the matching inventory mode to
        // find it. The mode goes back to 0 once the protection is gone.
        desk.setInventoryMode(Kiv::NxpReadProtectedInventory);
        desk.scanAndOpenTag<CGen2NxpResetReadProtectDialog>([&](WindowDriver& window) {
            QPushButton* ok = window.find<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Ok);
            // Nothing has been typed yet, so the untouched password goes to the tag and is refused
            // on the pane. The incomplete "1122" below is refused by a message box instead, and
            // only the full password closes the window.
            ok->click();
            QCOMPARE(window.pane(), "-- Could not Reset ReadProtect - ERROR -- \n Wrong password...");
            modals.expectBox();
            window.type("passwordLineEdit", "1122");
            ok->click();
            QCOMPARE(modals.last().text, "The password is not a valid!");
            modals.expectBox();
            window.type("passwordLineEdit", "11223344");
            ok->click();
            QCOMPARE(modals.last().title, "Reset ReadProtect");
            QVERIFY(!window.isOpen());
        });

        desk.setInventoryMode(0);
        desk.scanAndOpenTag([](WindowDriver& hub) { QCOMPARE(hub.text("modelInfoEdit"), "UCODE G2iL+"); });
    }

    void followsATemperatureWhileTheTagComesAndGoes()
    {
        Desk desk(em4325Tag(25));
        desk.scanAndOpenTag([&](WindowDriver& hub) {
            openWith<CGen2EM4325Dialog>(hub, "em4325DemoButton", [&](WindowDriver& window) {
                const auto* curve = static_cast<QwtPlotCurve*>(
                    window.window()->findChild<QwtPlot*>()->itemList(QwtPlotItem::Rtti_PlotCurve).first());
                window.click("readButton");
                // sample(0) is valid only once the curve holds a point, hence the wait.
                QTRY_VERIFY(curve->dataSize() > 0);
                QCOMPARE(curve->sample(0).y(), 25);
                QVERIFY(window.pane().startsWith("Got temperature: 25°C after "));

                // Losing the tag must not end the measurement: the pane returns to Ok after the
                // tag is back without another click on the read button. The antenna stays powered
                // until the dialog is closed.
                desk.device.setTagPresent(false);
                QTRY_VERIFY(window.pane().endsWith("Could not get handle from tag"));
                desk.device.setTagPresent(true);
                QTRY_COMPARE(window.paneState(), StatusPane::Ok);
                QVERIFY(desk.device.antennaPower());
                window.click("okButton");
                QVERIFY(!desk.device.antennaPower());
            });
        });
    }
};

VESMIRA_TEST(ChipJourneyTest)
#include "ChipJourneyTest.moc"
