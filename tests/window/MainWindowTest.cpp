/*
 * Works the main window as a user would, through its actions, menus, rows and drops, and checks
 * what it shows or refuses. Modal windows block the call that opens them, so each test either
 * announces the answer to ModalAnswers first or passes the opening call to driveDialog() together
 * with the steps to take inside. Simulated readers stand behind the tests that need a connection,
 * and dropping their link plays the loss of a reader.
 */
#include "CImportResultDialog.h"
#include "CKivVornDialog.h"
#include "DifferentTagIdCounter.h"
#include "FakeOpener.h"
#include "GrantPermissions.h"
#include "GuiController.h"
#include "ModalAnswers.h"
#include "ModalScript.h"
#include "Program.h"
#include "QkivTrace.h"
#include "Reader.h"
#include "ReaderEntry.h"
#include "Resource.h"
#include "Settings.h"
#include "TagTreeControl.h"
#include "TestRunner.h"
#include "ToolConfig.h"

#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>

using namespace Sim;

namespace {

// Plays a drag onto the window and its drop. sendEvent() runs the handlers before it returns, so
// the background can be compared at once: highlighted while the data hovers, normal again after
// the drop. The events do not own the data, so the caller has to keep it alive during the call.
void drop(QWidget& window, const QMimeData& data)
{
    QDragEnterEvent enter({1, 1}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &enter);
    QCOMPARE(window.backgroundRole(), QPalette::Highlight);
    QDropEvent event({1, 1}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &event);
    QCOMPARE(window.backgroundRole(), QPalette::Window);
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // The trace level is static and outlives each Program, so it is switched off after every test;
    // otherwise a trace turned on in one would still run in the next.
    void cleanup() { QkivTrace::setTrcLevel(QkivTrace::Off, QkivTrace::AllOutputs); }

    void tracingNeedsItsCodeFirst()
    {
        const QString pass = "-pass:\"" + makeUnlockCode({Permissions::TRACE_ENABLED}) + '"';
        const auto showsTrace = [](const QStringList& arguments) {
            Program program(arguments);
            program.finishJobs();
            return program.ui().isVisible("traceDockWidget");
        };
        // The arguments are taken in their order. The first -trace:3 comes before the valid code
        // and is refused; those after it have no number or are written in capitals. None may leave
        // the trace on, not even in the settings.
        QVERIFY(!showsTrace({"-pass:\"", "-trace:3", pass, "-trace:x", "-trace:", "-TRACE:3"}));
        QVERIFY(!Settings::d->traceOn());
        // The same code and the same trace argument work once the code comes first.
        QVERIFY(showsTrace({pass, "-trace:3"}));
        QVERIFY(Settings::d->traceOn());
        QCOMPARE(Settings::d->traceLevel(), 3);
    }

    void theUnlockDialogGrantsOnlyAKnownCode()
    {
        ModalAnswers modals;
        Program program;
        const QAction* debugAction = program.ui().find<QAction>("actionVORNDebugWindow");
        // The input is announced before the trigger, which does not return until the dialog is
        // closed. For a wrong code no box is expected, and the debug entry stays hidden.
        modals.expectInput("wrong");
        program.ui().trigger("actionEngineering");
        QVERIFY(!debugAction->isVisible());

        modals.expectInput(makeUnlockCode({Permissions::READER_ADVANCED_SETTINGS}));
        modals.expectBox();
        program.ui().trigger("actionEngineering");
        QCOMPARE(modals.last().text, "The engineering mode was successfully unlocked.");
        QVERIFY(debugAction->isVisible());
    }

    void theHelpMenuOpensTheManualsBesideTheProgram()
    {
        Program program;
        ModalAnswers modals; // an opened manual shows nothing
        const FakeOpener opener;
        QStringList entries;
        // Collects the text of every entry but triggers just the first two, the manuals, because
        // the others open windows of their own.
        for (QAction* action : program.ui().find<QMenu>("menuHelp")->actions()) {
            entries << action->text();
            if (entries.size() <= 2)
                action->trigger();
        }

        QCOMPARE(entries, QStringList({"User Manual", "Installing USB driver", "", "Qt", "About"}));
        // The manuals are opened outside the trigger call, so both openers are waited for. They
        // may finish in either order, hence the sorting before the comparison.
        QTRY_COMPARE(opener.ended(), 2);
        const QString folder = QCoreApplication::applicationDirPath() + "/doc/";
        QStringList opened = opener.opened();
        opened.sort();
        QCOMPARE(opened, QStringList({folder + "EN_UM - USB Reader - Installing Driver.pdf",
                                      folder + "EN_UM - Vesmira - User Manual.pdf"}));
    }

    void aManualThatNothingOpensIsToldWithItsFileAndReason()
    {
        Program program;
        ModalAnswers modals;
        const QString file = QCoreApplication::applicationDirPath() + "/doc/EN_UM - Vesmira - User Manual.pdf";
        // The opener fails with this message, and the box has to repeat it below the path of the
        // file.
        const FakeOpener opener(3, "xdg-open: no method available for opening '" + file + "'");

        modals.expectBox();
        program.ui().find<QMenu>("menuHelp")->actions().value(0)->trigger();
        // The failure can become known after trigger() has returned, so the box is waited for and
        // not expected at once.
        QTRY_VERIFY(modals.allAnswered());

        QCOMPARE(modals.last().title, "User Manual");
        QCOMPARE(modals.last().text, "Could not open User Manual. Please ensure that a PDF reader is installed!\n\n" +
                                         file + "\nxdg-open: no method available for opening '" + file + "'");
    }

    void reportsWhatBecameOfDroppedFiles()
    {
        const QTemporaryDir folder;
        QDir(folder.path()).mkdir("more");
        for (const char* name : {"good", "more/good", "more/bad"})
            QFile(folder.filePath(name)).open(QIODevice::WriteOnly);
        Program program;
        // The verdict goes back through the reference parameters. That works because a connection
        // without a receiver object calls the lambda directly, within the emit.
        connect(Resource::d, &Resource::addFileRequest,
                [](const QFileInfo& file, bool&, bool& taken, QString& message) {
                    taken = file.fileName() == "good";
                    message = taken ? "Taken." : "Refused.";
                });

        QMimeData files;
        // One file and one folder are dropped. The folder counts with its two files, which makes
        // three, and the two named "good" are taken: 2 of 3.
        files.setUrls({QUrl::fromLocalFile(folder.filePath("good")), QUrl::fromLocalFile(folder.filePath("more"))});
        driveDialog<CImportResultDialog>(
            [&] { drop(program.window(), files); },
            [](WindowDriver& dialog) {
                QCOMPARE(dialog.text("statusLabel"), "Import was successfull for 2 of 3 files.");
                // The dropped file comes first with its message, then the folder as a heading with
                // its files indented below it.
                QVERIFY2(dialog.text("textBrowser").startsWith("good\n\tTaken.\n\nmore\n\t"),
                         qPrintable(dialog.text("textBrowser")));
            });

        ModalAnswers modals;
        modals.expectBox();
        QMimeData text;
        text.setText("hello");
        drop(program.window(), text);
        QCOMPARE(modals.last().text, "The dropped data type is not supported.");
    }

    void aCancelledRecordingUnticksItsAction()
    {
        ModalAnswers modals;
        Program program;
        // Triggering a checkable action ticks it before the file dialog is answered. After the
        // cancel nothing is recorded, so the tick has to be gone again.
        modals.expectFileDialogAndCancel();
        program.ui().trigger("actionRecord_Data");
        QVERIFY(!program.ui().find<QAction>("actionRecord_Data")->isChecked());
    }

    void windowsThatALossClosesAreToldOnceByTheReadersName()
    {
        SimulatedReader device(passiveReader().withName("Gate"));
        Program program;
        program.attach(device);
        program.finishJobs();
        ModalAnswers modals;
        modals.expectBox();
        // The tool opens by way of its configuration dialog, so this drives that dialog and starts
        // the tool from there. It serves as the opening call for the drive of the tool below.
        const auto openTool = [&] {
            driveDialog<ToolConfig>([&] { program.ui().trigger("Different Tag ID Counter"); },
                                    [](WindowDriver& selection) { selection.click("startButton"); });
        };
        // Three modal levels lie on top of each other: configuration, tool and reader settings.
        // The link is dropped in the innermost, and the windows have to close from the inside out,
        // the settings before the tool.
        driveDialog<DifferentTagIdCounter>(openTool, [&](WindowDriver& tool) {
            driveDialog<CKivVornDialog>([&] { tool.click("readerSettingsButton"); },
                                        [&](WindowDriver& settings) {
                                            device.dropLink();
                                            QTRY_VERIFY(!settings.isOpen());
                                        });
            QTRY_VERIFY(!tool.isOpen());
        });
        QTRY_VERIFY(modals.allAnswered());
        // Gives anything still queued its chance to run, so that a second box for the other closed
        // window would show up in the count.
        program.finishJobs();
        QCOMPARE(modals.shown().size(), 1);
        QCOMPARE(modals.last().title, "Reader Lost");
        QVERIFY2(modals.last().text.startsWith("The connection to the reader Gate was lost."),
                 qUtf8Printable(modals.last().text));
        QVERIFY(modals.last().text.contains("Different Tag ID Counter"));
    }

    void refusesDialogsForScanningAndOfflineReaders()
    {
        ModalAnswers modals;
        SimulatedReader device(passiveReader().withName("Dock"));
        Program program;
        const QString id = program.attach(device)->readerId();
        auto* routing = program.component<GuiController>();
        // Announces one box, makes the request and returns title and text as one string. A request
        // that shows no box therefore cannot pass the comparison with an old text.
        const auto refusal = [&](const std::function<void()>& request) {
            modals.expectBox();
            request();
            return modals.last().title + ": " + modals.last().text;
        };
        const QString ofReader = ": You must stop the scan before you can change the settings of a reader.";
        const QString ofTag = ": You must stop the scan before you can change the settings of a tag.";

        // Without a scan this request is refused because of the reader's type. During the scan
        // below the same request names the scan, so that check comes first.
        QCOMPARE(refusal([&] { routing->showReaderAppSettings(id); }),
                 "Reader Application Settings: The reader application settings for this type of reader are not "
                 "available at present.");

        program.ui().click("startButton");
        QCOMPARE(refusal([&] { routing->showReaderSettings(id); }), "Reader Settings" + ofReader);
        QCOMPARE(refusal([&] { routing->showReaderAppSettings(id); }), "Reader Application Settings" + ofReader);
        QCOMPARE(refusal([&] { routing->showReaderEngineering(id); }), "Engineering" + ofReader);
        QCOMPARE(refusal([&] { routing->showPipeSettings(id); }), "Pipe Settings" + ofReader);
        QCOMPARE(refusal([&] { routing->showTagSettings(id, "01", 0); }), "Advanced Settings" + ofTag);
        QCOMPARE(refusal([&] { routing->showTagEngineering(id, "01", 0); }), "Engineering" + ofTag);

        // The row is selected while the reader is still online. The selection stays after the loss
        // and gives showSettings() its offline row further down.
        program.clickRow("Dock");
        modals.expectBox();
        device.dropLink();
        QTRY_VERIFY(!program.readerOf(device));
        QTRY_VERIFY(modals.allAnswered());
        QVERIFY(modals.last().text.endsWith("Ended with it: the scan."));
        // No box is announced for this call: an id without a reader is passed over in silence,
        // while the row of an offline reader is answered with an error.
        routing->showReaderSettings(id);
        const TreeItem* row = program.component<TagTreeControl>()->selectedItem();
        QCOMPARE(refusal([&] { routing->showSettings(row); }),
                 "Reader Settings: It is not possible to show settings of an offline reader.");
        QCOMPARE(modals.last().icon, QMessageBox::Critical);
    }
};

VESMIRA_TEST(MainWindowTest)
#include "MainWindowTest.moc"
