/*
 * Runs tag lists and recordings from a simulated read to the finished file, and checks the read
 * beep. Each test builds a TreeBench, then the controller under test on top of it, and feeds tags
 * either through the simulated device or directly with read(). Answers to modal dialogs are queued
 * in ModalAnswers before the call that opens them. Settings, the file size limit and the home
 * folder belong to the whole process, so what a test changes there can reach the next one.
 */
#include "AntennaEntry.h"
#include "CExportDialog.h"
#include "Export.h"
#include "ExportController.h"
#include "ModalAnswers.h"
#include "ModalScript.h"
#include "Settings.h"
#include "SoundManager.h"
#include "TagReadBeep.h"
#include "TestFiles.h"
#include "TestRunner.h"
#include "TimeTrackController.h"
#include "TreeBench.h"

#include <QAction>
#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

// Sends through the simulated device, unlike read(), which emits the reader's signal itself. The
// reads therefore arrive some time later, and callers have to wait for them.
void sendReads(TreeBench& bench, const QByteArray& tagId, quint8 antenna, int times)
{
    QkivGlobal::TagEvent event;
    event.tagId = tagId;
    event.antenna = antenna;
    while (times-- > 0)
        bench.device().sendRead(event);
}

/// Writing fails as on a full disk for as long as the result lives.
auto fillTheDisk()
{
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Just the soft limit drops to 0. The hard limit stays, since without privileges a process
    // could not raise it again afterwards.
    const rlimit full{0, before.rlim_max};
    // SIGXFSZ would end the process by default. When it is ignored, the write fails with "File too
    // large" instead, which the recording test expects to read.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    // The caller must keep the result in a named variable, or the limit is lifted at once. The old
    // limit is captured by value because the local is gone by then.
    return qScopeGuard([before] { setrlimit(RLIMIT_FSIZE, &before); });
}

/// The lines of a record file without their date and time.
QStringList recordedIn(const QString& fileName)
{
    // Cuts the first three fields, which change with each run. A line that does not begin in this
    // form stays whole, so that a comparison with it fails.
    return linesOf(fileName).replaceInStrings(QRegularExpression(R"(^\d\d\.\d\d\.\d{4};\d\d:\d\d:\d\d;\d{3};)"), "");
}

/// Files with the tag list's names of this minute and the next, since the minute may turn during a
/// test; each holds "earlier".
QStringList earlierTagLists(const QTemporaryDir& folder)
{
    QStringList files;
    // At 14:07 this takes the names ending in 14_07 and 14_08, so a quick export finds its plain
    // name in use on either side of the turn.
    for (const QDateTime& at : {QDateTime::currentDateTime(), QDateTime::currentDateTime().addSecs(60)})
        files << writeFile(folder.filePath("TagList_" + at.toString("yyyy_MM_dd-hh_mm") + ".csv"), "earlier");
    return files;
}

} // namespace

class TreeFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void aScanIsCountedPerAntennaAndExported()
    {
        TreeBench bench;
        ModalAnswers modals;
        const QTemporaryDir folder;
        ExportController exporter(&bench.control, &bench.window, nullptr);
        ReaderEntry* reader =
            bench.attach(Sim::passiveReader().withName("Dock", "Hall").withSerialNumber(7).withAntennas(2));

        reader->reader()->startPipe();
        sendReads(bench, "\xAA\x01", 1, 10);
        sendReads(bench, "\xBB\x02", 2, 5);
        // 10 reads at the first antenna and 5 at the second make 15. Waiting for the sum makes
        // sure that all have arrived before the reader is stopped.
        QTRY_COMPARE(cell(reader, TreeItem::ReadCountColumn), "15");
        reader->reader()->stopPipe();
        // Antennas count from 1 in a read and from 0 here. The two bytes of the id appear as hex
        // pairs joined by a dash.
        const TagEntry* a = reader->anntenna(0)->tag("AA-01");
        const TagEntry* b = reader->anntenna(1)->tag("BB-02");
        QCOMPARE(cell(reader), "Dock @ Hall");
        QCOMPARE(cell(a, TreeItem::ReadCountColumn), "10");
        QCOMPARE(cell(b, TreeItem::ReadCountColumn), "5");

        // Both answers are queued now because exportRequest() does not return until the dialog is
        // closed. The file dialog belongs to selectButton, the box to okButton.
        modals.expectFileDialog(folder.filePath("tags.csv"));
        modals.expectBox();
        driveDialog<CExportDialog>(
            [&] { exporter.exportRequest(); },
            [](WindowDriver& dialog) {
                // The proposed name has to be checked before selectButton puts the chosen file in
                // its place.
                QVERIFY(dialog.text("fileLineEdit")
                            .contains(QRegularExpression(R"(/TagList_\d{4}(_\d\d){2}-\d\d_\d\d\.csv$)")));
                dialog.click("selectButton");
                dialog.click("okButton");
                QVERIFY(!dialog.isOpen());
            });

        QCOMPARE(modals.last().text, "The tag list was successfully exported");
        // The list has no empty last entry, so the export must not end with a line break. The
        // reader appears as "Dock" alone, without the "Hall" that its row shows.
        QCOMPARE(linesOf(folder.filePath("tags.csv")),
                 QStringList({"Tag Id;Tag Type;Read Count;Time Stamp;Reader Name;Reader Serial;Reader Antenna",
                              "AA-01;Gen2;10;" + a->timeStamp().toString(Qt::ISODate) + ";Dock;00-00-00-07;1",
                              "BB-02;Gen2;5;" + b->timeStamp().toString(Qt::ISODate) + ";Dock;00-00-00-07;2"}));
    }

    void theQuickExportRepeatsTheLastChoicesAndReportsFailure()
    {
        TreeBench bench;
        ModalAnswers modals;
        QTemporaryDir folder;
        ExportController exporter(&bench.control, &bench.window, nullptr);
        // The name holds a separator and quotes, to test the quoting. Of the tag id, ä exists in
        // Latin-1 and € does not, so the file is expected to have "ä?".
        read(bench.attach(Sim::passiveReader().withName("a;\"b\"").withAntennas(2)), QString::fromUtf8("ä€"));

        // One box for the failed try and one for the good one. The quick export afterwards
        // succeeds without a box.
        modals.expectBox();
        modals.expectBox();
        driveDialog<CExportDialog>(
            [&] { exporter.exportRequest(); },
            [&](WindowDriver& dialog) {
                for (const char* box : {"tagTypeBox", "readCountBox", "timeStampBox", "readerSerialBox"})
                    dialog.setChecked(box, false);
                // A folder is a target that cannot be opened as a file. The dialog has to stay
                // open after the error, since the next lines type a better name into it.
                dialog.type("fileLineEdit", folder.path());
                dialog.click("okButton");
                QCOMPARE(modals.last().text, "An error occured while trying to export the data: Could not open file " +
                                                 folder.path() + ": Filename refers to a directory");
                dialog.type("fileLineEdit", folder.filePath("first.csv"));
                dialog.click("okButton");
            });
        exporter.quickExportRequest();

        // first.csv does not match the pattern, so this finds the file of the quick export. That
        // it lies in this folder shows that the folder was taken over from the dialog.
        const QString quick = QDir(folder.path()).entryList({"TagList_*.csv"}).value(0);
        // Three of the seven columns are left after the four boxes were cleared. The name a;"b" is
        // put in quotes and its own quotes are doubled: "a;""b""".
        QCOMPARE(linesOf(folder.filePath(quick)),
                 QStringList({"Tag Id;Reader Name;Reader Antenna", QString::fromUtf8(R"(ä?;"a;""b""";1)")}));

        // With its folder gone the quick export cannot open a file, and now it does need a box.
        folder.remove();
        modals.expectBox();
        exporter.quickExportRequest();
        QCOMPARE(modals.last().title, "Error");
        QVERIFY2(
            modals.last().text.startsWith("An error occured while trying to export the data: Could not open file " +
                                          folder.path() + "/TagList_"),
            qPrintable(modals.last().text));
    }

    void aQuickExportNeverReplacesAFile()
    {
        TreeBench bench;
        ModalAnswers modals; // a success shows nothing
        const QTemporaryDir folder;
        // No any.csv is ever written; the path serves to name the folder.
        Export::rememberFolderOf(folder.filePath("any.csv"));
        ExportController exporter(&bench.control, &bench.window, nullptr);
        read(bench.attach(), "A");
        const QStringList earlier = earlierTagLists(folder);

        exporter.quickExportRequest();
        exporter.quickExportRequest();

        for (const QString& file : qAsConst(earlier))
            QCOMPARE(readFile(file), "earlier");
        // The earlier files have no " (" in their names, so the two numbered exports remain.
        const QStringList quick = QDir(folder.path()).entryList({"TagList_*.csv"}).filter(" (");
        QCOMPARE(quick.size(), 2);
        for (const QString& name : quick) {
            // Within one minute the exports get (2) and (3). If the minute turns between them,
            // both get (2) under different times, so either number is accepted.
            QVERIFY2(QRegularExpression(R"(^TagList_[\d_-]+ \([23]\)\.csv$)").match(name).hasMatch(), qPrintable(name));
            QCOMPARE(linesOf(folder.filePath(name)).value(1).section(';', 0, 0), "A");
        }
    }

    void exportDataProposesANameThatNoFileHasYetReplacesAChosenOne()
    {
        TreeBench bench;
        ModalAnswers modals;
        const QTemporaryDir folder;
        Export::rememberFolderOf(folder.filePath("any.csv"));
        ExportController exporter(&bench.control, &bench.window, nullptr);
        read(bench.attach(), "A");
        const QStringList earlier = earlierTagLists(folder);
        exporter.quickExportRequest();
        // The plain names are taken by the earlier files, so the first quick export carries (2).
        const QString quick = folder.filePath(QDir(folder.path()).entryList({"TagList_* (2).csv"}).value(0));
        QVERIFY(QFileInfo::exists(quick));

        QString proposed;
        modals.expectBox();
        driveDialog<CExportDialog>([&] { exporter.exportRequest(); },
                                   [&](WindowDriver& dialog) {
                                       proposed = dialog.text("fileLineEdit");
                                       dialog.click("okButton");
                                   });
        // Normally (3), or (2) if the minute has turned since the quick export. The folder is
        // escaped because its path may hold characters with a meaning in a pattern.
        QVERIFY2(
            QRegularExpression("^" + QRegularExpression::escape(folder.path()) + R"(/TagList_[\d_-]+ \([23]\)\.csv$)")
                .match(proposed)
                .hasMatch(),
            qPrintable(proposed));
        QCOMPARE(modals.last().text, "The tag list was successfully exported");
        QVERIFY(proposed != quick);
        QCOMPARE(linesOf(proposed).value(1).section(';', 0, 0), "A");
        for (const QString& file : qAsConst(earlier))
            QCOMPARE(readFile(file), "earlier");
        // Still the heading and one tag: the export under the proposed name did not touch this
        // file.
        QCOMPARE(linesOf(quick).size(), 2);

        modals.expectBox();
        driveDialog<CExportDialog>([&] { exporter.exportRequest(); },
                                   [&](WindowDriver& dialog) {
                                       for (const char* box : {"tagTypeBox", "readCountBox", "timeStampBox",
                                                               "readerNameBox", "readerSerialBox", "readerAntennaBox"})
                                           dialog.setChecked(box, false);
                                       // A name that the user enters is used as it is, even if the
                                       // file exists. The two lines with one column each show that
                                       // the old content with all seven columns was replaced.
                                       dialog.type("fileLineEdit", quick);
                                       dialog.click("okButton");
                                   });
        QCOMPARE(modals.last().text, "The tag list was successfully exported");
        QCOMPARE(linesOf(quick), QStringList({"Tag Id", "A"}));
    }

    void aRecordingIsProposedOnTheDesktopElseWhereTheExportsStart_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("proposedIn");
        QTest::newRow("desktop") << QStringList{"Desktop", "Documents"} << "Desktop";
        QTest::newRow("documents") << QStringList{"Documents"} << "Documents";
        // An empty name stands for the home folder itself.
        QTest::newRow("home") << QStringList{} << "";
    }

    void aRecordingIsProposedOnTheDesktopElseWhereTheExportsStart()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, proposedIn);
        QDir home = QDir::home();
        QStringList made;
        // Runs on a failed check too, since QVERIFY returns from the function. It removes just the
        // folders listed in made, which a folder enters after mkdir() has succeeded.
        const auto cleanUp = qScopeGuard([&] {
            for (const QString& name : qAsConst(made))
                QDir(home.filePath(name)).removeRecursively();
        });
        for (const QString& name : qAsConst(folders)) {
            // A folder that was there before fails the test here, so that the clean-up cannot
            // delete it with its content.
            QVERIFY(!home.exists(name));
            QVERIFY(home.mkdir(name));
            made << name;
        }
        TreeBench bench;
        ModalAnswers modals;
        TimeTrackController recorder(&bench.window, &bench.application, nullptr);

        modals.expectFileDialogAndAccept();
        recorder.doTracking(true);
        recorder.doTracking(false);

        const QString folder = QDir::cleanPath(home.filePath(proposedIn));
        const QString file = modals.last().proposedFile;
        QVERIFY2(
            QRegularExpression("^" + QRegularExpression::escape(folder) + R"(/Record_\d{4}(_\d\d){2}-\d\d_\d\d\.csv$)")
                .match(file)
                .hasMatch(),
            qPrintable(file));
        QVERIFY(QFileInfo::exists(file));
        // In this case the file lies directly in the home folder, where the clean-up does not
        // reach it.
        if (proposedIn.isEmpty())
            QVERIFY(QFile::remove(file));
        QVERIFY(QDir::current().entryList({"Record_*.csv"}).isEmpty());
    }

    void aFailedExportLeavesTheOldFileAlone()
    {
        TreeBench bench;
        const QTemporaryDir folder;
        const QString file = folder.filePath("tags.csv");
        ExportController exporter(&bench.control, &bench.window, nullptr);
        // No reader is attached and no optional column is chosen, so the file holds nothing but
        // the heading "Tag Id".
        QCOMPARE(exporter.exportTagListToFile(file, 0, ";"), 0);

        // The lambda ends the full disk together with the export, so that nothing after it runs
        // under the limit. The added column would change the heading to more than "Tag Id" if the
        // old file were overwritten.
        const int result = [&] {
            const auto fullDisk = fillTheDisk();
            return exporter.exportTagListToFile(file, ExportController::TagTypeColumn, ";");
        }();

        QCOMPARE(result, -1);
        QCOMPARE(linesOf(file), QStringList("Tag Id"));
        QVERIFY2(exporter.lastError().startsWith("Could not write file " + file + ": "),
                 qPrintable(exporter.lastError()));
    }

    void aTagAgesAwayAndItsReadStaysInTheRecord()
    {
        TreeBench bench;
        ModalAnswers modals;
        const QTemporaryDir folder;
        TimeTrackController recorder(&bench.window, &bench.application, nullptr);
        modals.expectFileDialog(folder.filePath("record.csv"));
        // Recording starts before the reader is attached, so the test also covers readers that
        // come later.
        recorder.doTracking(true);
        ReaderEntry* reader = bench.attach(Sim::passiveReader().withName("Dock").withSerialNumber(7));
        AntennaEntry* antenna = reader->anntenna(0);

        reader->reader()->startPipe();
        sendReads(bench, "\xAA", 1, 1);
        QTRY_VERIFY(antenna->tag("AA"));
        const TagEntry* tag = antenna->tag("AA");
        // Selects the tag, so that the information table shows its state from here on.
        bench.click(antenna->tag("AA"));
        QCOMPARE(bench.shownProperty("State"), "Active");

        // Each later limit is set only when its turn has come, so that a slow machine cannot skip a state.
        setAgeingTimes(300, NeverMs, NeverMs);
        QTRY_COMPARE(bench.shownProperty("State"), "Inactive");
        QCOMPARE(tag->data(0, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::darkGray));
        setAgeingTimes(300, 600, NeverMs);
        QTRY_COMPARE(bench.shownProperty("State"), "Out Of Range");
        // Copied while the tag exists. Once the delete time is set, the entry may go at any turn
        // of the event loop, and the pointer must not be used after that.
        const QDateTime readAt = tag->timeStamp();
        setAgeingTimes(300, 600, 1200);
        QTRY_COMPARE(antenna->childCount(), 0);

        QVERIFY(readAt.msecsTo(QDateTime::currentDateTime()) >= 1200);
        // The selection moves from the deleted tag to its antenna, in the control and in the view
        // alike, and the table goes on to show the reader.
        QCOMPARE(bench.control.selectedItem(), antenna);
        QCOMPARE(bench.view.currentIndex(), bench.indexOf(antenna));
        QCOMPARE(bench.shownProperty("Reader Name"), "Dock");
        // The empty last entry comes from the line break that ends each record, unlike in an
        // exported list.
        QCOMPARE(recordedIn(folder.filePath("record.csv")), QStringList({"00-00-00-07;Dock;AA;Antenna #1", ""}));
    }

    void recordColumnsKeepThePlaceOfTheirFirstAppearance()
    {
        TreeBench bench;
        ModalAnswers modals;
        const QTemporaryDir folder;
        const QString file = folder.filePath("record.csv");
        ReaderEntry* reader = bench.attach();
        TimeTrackController recorder(&bench.window, &bench.application, nullptr);
        RSSI_Information rssi(57);
        rssi.addChannel("Q", 0, 32, 18, "dB");
        rssi.addChannel("I", 0, 32, 9, "dB");

        modals.expectFileDialog(file);
        recorder.doTracking(true);
        read(reader, "A", rssi, FREQUENCY_Information(865700), PC_Information("pc"));
        // B has none of A's three values, so three empty fields come first and its own columns
        // follow behind them. The text a;b is quoted because it holds the separator.
        read(reader, "B", MEMORY_Information("", 2, 4, "\xE2"), TRIGGER_Information(1, "a;b"),
             STATE_Information(0x3A, "On"), BATTERY_Information(80));
        QTRY_COMPARE(recordedIn(file), QStringList({"00-00-00-01;;A;57%;18;865700MHz",
                                                    "00-00-00-01;;B;;;;2;2;4;e2;1;\"a;b\";003a;On;80%", ""}));
        recorder.doTracking(false);

        modals.expectFileDialog(folder.filePath("second.csv"));
        recorder.doTracking(true);
        read(reader, "C", BATTERY_Information(1));
        // The columns start afresh with each recording: the battery value follows the tag id
        // directly, not after the columns of the first file.
        QTRY_COMPARE(recordedIn(folder.filePath("second.csv")), QStringList({"00-00-00-01;;C;1%", ""}));
    }

    void aRecordingThatCannotRunIsReportedAsOff_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        // An empty file name tells the test to cancel the file dialog, and no error text is
        // expected then.
        QTest::newRow("cancelled") << ""
                                   << "";
        // No file can be created in /proc, whoever runs the test.
        QTest::newRow("cannot be opened") << "/proc/record.csv"
                                          << "Could not open file.\n/proc/record.csv: No such file or directory";
        QTest::newRow("disk full") << QDir::temp().filePath("record.csv")
                                   << "Could not write file.\n" + QDir::temp().filePath("record.csv") +
                                          ": File too large";
    }

    void aRecordingThatCannotRunIsReportedAsOff()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        TreeBench bench;
        ModalAnswers modals;
        ReaderEntry* reader = bench.attach();
        TimeTrackController recorder(&bench.window, &bench.application, nullptr);
        QAction action;
        action.setCheckable(true);
        // The two connections form a loop: the action starts the recorder, and the recorder
        // switches the action back off. It comes to rest because setChecked() emits toggled just
        // when the state changes.
        connect(&action, &QAction::toggled, &recorder, &TimeTrackController::doTracking);
        connect(&recorder, &TimeTrackController::trackingChanged, &action, &QAction::setChecked);
        if (file.isEmpty()) {
            modals.expectFileDialogAndCancel();
        } else {
            modals.expectFileDialog(file);
            // One box for the whole run, although two reads are waiting to be recorded.
            modals.expectBox();
        }

        action.trigger();
        read(reader, "A");
        read(reader, "B");
        {
            const auto fullDisk = fillTheDisk();
            // Delivers what is posted to the recorder now, so that its writing falls into the time
            // of the full disk. The braces lift the limit before the checks.
            QCoreApplication::sendPostedEvents(&recorder);
        }

        QVERIFY(!action.isChecked());
        QCOMPARE(modals.last().text, message);
    }

    void theBeepFollowsItsSettings()
    {
        TreeBench bench;
        QObject owner;
        SoundManager::initInstance(&owner);
        TagReadBeep beep(&bench.window, &bench.application, nullptr);
        ReaderEntry* reader = bench.attach();
        // The manager is silent, so the count that comes with each request is what shows one.
        const auto requestAfterRead = [&] {
            // Put back to 0, so that a count left by the previous request cannot pass for a new
            // one.
            SoundManager::d->setParallelCount(0);
            read(reader, "A");
            // The beep handles a read through a posted event, so without this the count would be
            // asked too early.
            QCoreApplication::sendPostedEvents(&beep);
            return SoundManager::d->parallelCount();
        };

        QCOMPARE(requestAfterRead(), 0U);
        Settings::d->setReadBeep(true);
        // 10 is the count in force as long as the test has set none.
        QCOMPARE(requestAfterRead(), 10U);
        Settings::d->setReadBeepParallel(3);
        QCOMPARE(requestAfterRead(), 3U);
        // This read is still queued when the beep is switched off. The next call delivers it
        // together with its own read, and the 0 shows that the setting counts at delivery, not at
        // the time of the read.
        read(reader, "queued");
        Settings::d->setReadBeep(false);
        QCOMPARE(requestAfterRead(), 0U);
    }
};

VESMIRA_TEST(TreeFilesTest)
#include "TreeFilesTest.moc"
