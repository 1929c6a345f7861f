/*
 * Runs the firmware update dialog against a simulated reader and checks what it shows, which jobs
 * it emits and what arrives on the device. A DialogBench writes generated images to the firmware
 * folder and registers them with the update manager, then drive() runs the modal exec() while a
 * script clicks and checks. Faults have to be on the device and expected message boxes announced
 * before the click that meets them, because that click returns only after the upload or box is
 * finished.
 */
#include "Bench.h"
#include "CUpdateDialog.h"
#include "FirmwareUpdateManager.h"
#include "GrantPermissions.h"
#include "ModalAnswers.h"
#include "ModalScript.h"
#include "TestRunner.h"
#include "UpdateFixture.h"

#include <QScopeGuard>
#include <QTreeWidgetItemIterator>

using namespace Sim;
using namespace QkivGlobal;

namespace {

const QString Newer = "VORN-1-220-81000001.kiv";

// Revision 0x203 is listed as v02.03, so an image named 203 counts as installed and one named 220
// (v02.20) as newer.
ReaderSpec waitingReader()
{
    return passiveReader().withSoftwareRevision(0x203).inBootloader();
}

/// The dialog for a reader in its bootloader, with these images in the repositories.
struct DialogBench : Bench
{
    explicit DialogBench(const QStringList& images, const ReaderSpec& spec = waitingReader())
        : Bench(spec)
    {
        QString message;
        for (const QString& name : images)
            updates.insertFile(GeneratedImage(name).writeTo(Resource::_firmwareFilePath), message);
        QObject::connect(&dialog, &CUpdateDialog::appendGlobalJob, [this](JobType type) { jobs << type; });
    }

    int drive(const ModalScript::Script& script)
    {
        return driveExec(
            dialog, [this] { return dialog.exec(reader()); }, script);
    }

    /// The bootloader asks for every data frame again, so that the upload never ends by itself.
    void stall() { device().addFault(CommandFault::on(Command::Bootloader, "\x88").answer(hexBytes("330099"))); }
    // True from the second bootloader command on. A command that gets no answer is counted too,
    // which the tests with a silent bootloader rely on.
    bool isUploading() { return device().count(Command::Bootloader) > 1; }

    ModalAnswers modals;
    // Declared before the dialog, which is given a pointer to it, so that it is destroyed after
    // the dialog.
    FirmwareUpdateManager updates{nullptr};
    CUpdateDialog dialog{&updates};
    // In order of emission. drive() does not clear it, so a second run appends to the jobs of the
    // first.
    QList<JobType> jobs;
};

QTreeWidget* tree(const WindowDriver& window, const QString& name = "firmwareRepository")
{
    return window.find<QTreeWidget>(name);
}

/// The type rows' and revision rows' texts; "*" marks the selected one and "!" white text.
QStringList rows(QTreeWidget* tree)
{
    QStringList texts;
    // HasChildren skips the detail rows, which are leaves. An installed, unselected revision in
    // white reads "Kernel - v02.03 - installed!", a selected one in another colour "Kernel -
    // v02.20*".
    for (QTreeWidgetItemIterator row(tree, QTreeWidgetItemIterator::HasChildren); *row; ++row) {
        const bool white = (*row)->parent() && (*row)->foreground(0).color() == Qt::white;
        texts << (*row)->text(0) + (white ? "!" : "") + ((*row)->isSelected() ? "*" : "");
    }
    return texts;
}

} // namespace

class UpdateDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the tests, whose benches take the image folder from Resource.
    void initTestCase() { Resource::initInstance(this); }

    void showsNothingForRunningFirmware()
    {
        // This reader is not in its bootloader. exec() is called without a script, so it has to
        // return by itself; nothing here would close a window.
        DialogBench bench({}, passiveReader());
        QCOMPARE(bench.dialog.exec(bench.reader()), 1);
    }

    void offersOnlyTheWayBackWithoutImages()
    {
        // The image is for type 0x81000005 while the reader is 0x81000001, so the tree stays empty
        // although a file was inserted.
        DialogBench bench({"VORN-1-220-81000005.kiv"});
        const int result = bench.drive([&](WindowDriver& window) {
            QCOMPARE(tree(window)->topLevelItemCount(), 0);
            QVERIFY(!window.isVisible("updateInfoWidget"));
            QVERIFY(!window.isEnabled("bootloaderTab"));
            QCOMPARE(window.find<QTabWidget>("tabWidget")->tabText(2), "");
            bench.modals.expectBox();
            window.click("pB_update");
            QCOMPARE(bench.modals.last().text, "No firmware selected.");
            window.click("pB_switch2Firmware");
        });
        QCOMPARE(result, QDialog::Accepted);
        QCOMPARE(bench.jobs, QList<JobType>{SwitchReaderToFirmware});
    }

    void writesTheRevisionOfTheSelectedDetailRow()
    {
        // Inserted out of order on purpose: the tree has to list 2.20, 2.03, 2.01 and preselect
        // the newest.
        DialogBench bench({"VORN-1-203-81000001.kiv", "VORN-1-201-81000001.kiv", Newer});
        bench.drive([&](WindowDriver& window) {
            QCOMPARE(rows(tree(window)), QStringList({readerTypeToString(0x81000001), "Kernel - v02.20*",
                                                      "Kernel - v02.03 - installed!", "Kernel - v02.01"}));
            QVERIFY(window.isVisible("updateInfoWidget"));
            QCOMPARE(window.find<QTableWidget>("readerInfoTable")->item(3, 1)->text(), "Kernel - v02.03");
            window.saveScreenshot("idle");

            // Third revision (v02.01), second detail row. Selecting a detail stands for its
            // revision, so the reader goes from 0x203 down to 0x201 instead of up to the
            // preselected 2.20.
            QTreeWidgetItem* size = tree(window)->topLevelItem(0)->child(2)->child(1);
            QCOMPARE(size->text(1), "929 byte");
            tree(window)->setCurrentItem(size);
            bench.modals.expectBox();
            window.click("pB_update");
            QVERIFY(!window.isOpen());
        });
        QCOMPARE(bench.modals.last().text, "Update successful.");
        QCOMPARE(bench.device().identity().softwareRevision, 0x201U);
        QCOMPARE(bench.jobs, QList<JobType>{SwitchReaderSystemWithoutCommand});
    }

    void staysOpenWhenTheFileIsGone()
    {
        DialogBench bench({Newer});
        // Removed after the bench has registered the image, so the row is still offered and the
        // failure shows only when the update starts.
        removeImageFolders();
        bench.drive([&](WindowDriver& window) {
            bench.modals.expectBox();
            window.click("pB_update");
            QCOMPARE(bench.modals.last().text, "Could not open the firmware file.");
            QVERIFY(window.isOpen() && window.isEnabled("pB_cancel"));
        });
        QVERIFY(bench.jobs.isEmpty());
    }

    void onlyTheStopButtonEndsAnUpload()
    {
        DialogBench bench({Newer});
        bench.stall();
        bench.drive([&](WindowDriver& window) {
            // Set up before the click on "Start Update", which does not return until the upload
            // has ended.
            window.when([&] { return bench.isUploading(); },
                        [&] {
                            // A failing QVERIFY leaves the lambda early. The guard still clicks
                            // stop then; otherwise the stalled upload would never end and the test
                            // would hang.
                            const auto stop = qScopeGuard([&] { window.click("pB_update"); });
                            window.pressEscape();
                            window.close();
                            QVERIFY(window.isOpen() && window.isVisible("proB_progress"));
                            QVERIFY(!window.isEnabled("pB_cancel") && !window.isEnabled("pB_switch2Firmware"));
                            QCOMPARE(window.text("pB_update"), "Stop Update");
                        });
            window.click("pB_update");

            QCOMPARE(window.text("pB_update"), "Start Update");
            QVERIFY(window.isEnabled("pB_switch2Firmware") && !window.isVisible("proB_progress"));
            window.pressEscape();
            QVERIFY(!window.isOpen());
        });
        QVERIFY(bench.jobs.isEmpty());
    }

    void takesTheStopWhileTheBootloaderIsSilent()
    {
        DialogBench bench({Newer});
        // The first command is answered, the second and later ones are not, so the stop arrives
        // while the dialog waits for a reply.
        bench.device().addFault(CommandFault::on(Command::Bootloader).staySilent().fromCall(2));
        bench.drive([&](WindowDriver& window) {
            window.when([&] { return bench.isUploading(); }, [&] { window.click("pB_update"); });
            window.click("pB_update");

            QCOMPARE(window.text("pB_update"), "Start Update");
            QVERIFY(window.isOpen() && window.isEnabled("pB_cancel"));
            window.pressEscape();
        });
        // Still two: the unanswered frame is not sent again after the stop.
        QCOMPARE(bench.device().count(Command::Bootloader), 2);
        QVERIFY(bench.jobs.isEmpty());
    }

    void updatesAReaderAgainAfterItsLinkDropped()
    {
        DialogBench bench({Newer});
        // Only the third command drops the link, so the second run can go through.
        bench.device().addFault(CommandFault::on(Command::Bootloader).dropLink().onCall(3));
        const auto update = [&](WindowDriver& window) {
            bench.modals.expectBox();
            window.click("pB_update");
            QVERIFY(!window.isOpen());
        };
        bench.drive(update);
        // A failed upload closes the dialog and emits the same job as a successful one.
        QCOMPARE(bench.jobs, QList<JobType>{SwitchReaderSystemWithoutCommand});

        QCOMPARE(bench.attach(), QkivReaderManager::ADD_OK);
        bench.drive(update);
        QCOMPARE(bench.modals.texts(), QStringList({"Update failed!", "Update successful."}));
        // Has to match the whole image, so the second run must start from the beginning rather
        // than resume after the dropped frame.
        QCOMPARE(uploadedBytes(bench.device()), GeneratedImage(Newer).uploadedBytes());
    }

    void failsWhenTheLinkDropsWhileAFrameWaits()
    {
        DialogBench bench({Newer});
        bench.device().addFault(CommandFault::on(Command::Bootloader).staySilent().fromCall(2));
        bench.drive([&](WindowDriver& window) {
            bench.modals.expectBox();
            // The link goes while the second command is still waiting for its answer, not in reply
            // to a command.
            window.when([&] { return bench.isUploading(); }, [&] { bench.device().dropLink(); });
            window.click("pB_update");
            QVERIFY(!window.isOpen());
        });
        QCOMPARE(bench.modals.texts(), QStringList{"Update failed!"});
        QCOMPARE(bench.jobs, QList<JobType>{SwitchReaderSystemWithoutCommand});
        QCOMPARE(bench.device().count(Command::Bootloader), 2);
    }

    void writesABootloaderUnderTheReadersOwnType()
    {
        grantPermissions({Permissions::READER_UPDATE_BOOTLOADER});
        DialogBench bench({"BL-1-305-81000005.kiv"});
        bench.drive([&](WindowDriver& window) {
            QVERIFY(!window.isVisible("updateInfoWidget"));
            window.showTab("Bootloader");
            // Cancelling the confirmation must leave the bootloader untouched, hence the count of
            // 0 below.
            bench.modals.expectBox(QMessageBox::Cancel);
            window.click("pB_update");
            QCOMPARE(bench.device().count(Command::Bootloader), 0);
            // Two boxes in this order: the confirmation, then the one that ends the update.
            bench.modals.expectBox(QMessageBox::Ok);
            bench.modals.expectBox();
            window.click("pB_update");
        });
        // The last four bytes are the type, low byte first: 01000081 is 0x81000001, the reader's
        // own type, not the 0x81000005 in the image name.
        QCOMPARE(bench.device().payloads(Command::Bootloader).value(0).left(13),
                 hexBytes("55 01000000 FFFFFFFF 01000081"));
        QCOMPARE(bench.jobs,
                 QList<JobType>({WaitForSpecifiedTimeWithDialog, SwitchReaderSystemWithoutCommandAndShowSettings}));
        // The restart comes only after the dialog has returned, so it is polled for.
        QTRY_COMPARE(bench.device().restartCount(), 1);
        QCOMPARE(bench.device().identity().system, SYSTEM_BOOTLOADER);
        QCOMPARE(bench.device().identity().bootloaderRevision, 0x305U);
    }

    void permissionsWidenTheChoice()
    {
        const QStringList images = {"VORN-1-203-81000001.kiv", "VORN-1-203-81000005.kiv", "VORN-1-8204-81000005.kiv",
                                    "VORN-1-203-81000011.kiv", "TESK-1-203-2000005.kiv"};
        grantPermissions({Permissions::SHOW_WILDCARD_VORN_MIRTEL_FIRMWARE_FILES});
        // Even with this permission, an active reader's firmware tree stays empty.
        DialogBench(images, activeReader().inBootloader()).drive([](WindowDriver& window) {
            QCOMPARE(tree(window)->topLevelItemCount(), 0);
        });

        DialogBench bench(images);
        bench.drive([&](WindowDriver& window) {
            // Both types have the installed revision, but only the one under the reader's own type
            // is white.
            QCOMPARE(rows(tree(window)), QStringList({readerTypeToString(0x81000001), "Kernel - v02.03 - installed!",
                                                      readerTypeToString(0x81000005), "Kernel - v02.03 - installed"}));
            QVERIFY(!tree(window)->topLevelItem(0)->isExpanded());
            // Revision 8204 goes to the separate test tree as v02.04.
            QCOMPARE(rows(tree(window, "testFirmwareRepository")).last(), "Test - Kernel - v02.04*");
            QVERIFY(window.isVisible("updateInfoWidget"));

            // A type row stands for no revision, unlike a detail row, so the update is refused.
            tree(window)->setCurrentItem(tree(window)->topLevelItem(0));
            bench.modals.expectBox();
            window.click("pB_update");
            QCOMPARE(bench.modals.last().text, "No firmware selected.");
        });

        // Granted after the dialog was built: exec() has to fill the trees anew on each run.
        grantPermissions({Permissions::SHOW_WILDCARD_ALL_FIRMWARE_FILES});
        bench.drive([](WindowDriver& window) {
            // Two types with one revision each take rows 0 to 3, so index 4 is the third type.
            // value() gives an empty string if that row is missing, which fails the comparison
            // instead of crashing.
            QCOMPARE(rows(tree(window)).value(4),
                     readerTypeToString(0x81000011) + " - " + applicationToString(0x81000011));
        });
    }
};

VESMIRA_TEST(UpdateDialogTest)
#include "UpdateDialogTest.moc"
