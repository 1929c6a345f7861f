/*
 * Exports a small table and raw bytes to files, with the file dialogs and message boxes answered
 * by ModalAnswers. The tests share the folder that the last export used, and Qt Test runs them in
 * the order of declaration, so the test of the first export has to stay first. The later ones
 * cover quoting, cancelled and failed saves, and row ranges.
 */
#include "Export.h"
#include "ModalAnswers.h"
#include "QkivFileExport.h"
#include "TestFiles.h"
#include "TestRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

class TableExportTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QStandardItemModel m_model;

private slots:
    void initTestCase()
    {
        m_model.setHorizontalHeaderLabels({"Frequency\n[MHz]", "Note"});
        m_model.appendRow({new QStandardItem("865"), new QStandardItem("a \"plain\" cell")});
        // Has no second item, so the export has to write an empty field for a cell that does not
        // exist.
        m_model.appendRow({new QStandardItem("866")});
        m_model.appendRow({new QStandardItem("a;\"b\""), new QStandardItem("two\nlines")});
    }

    void theFirstExportProposesAFolderThatTheUserMayWrite()
    {
        ModalAnswers modals;
        modals.expectFileDialogAndCancel();
        QVERIFY(!Export::table(&m_model, nullptr, "Save", "Sweep_"));
        QCOMPARE(QFileInfo(modals.last().proposedFile).absolutePath(), QDir::homePath());

        // Fails if the folder exists, so the test needs a home directory without one. The
        // cancelled export above has left no folder to be proposed instead.
        QVERIFY(QDir::home().mkdir("Documents"));
        modals.expectFileDialogAndAccept();
        QVERIFY(Export::bytes("\x0A", nullptr, "Save", "Memory_"));
        QCOMPARE(QFileInfo(modals.last().proposedFile).absolutePath(), QDir::home().filePath("Documents"));
    }

    void exportQuotesOnlyWhatWouldBreakARowAndRemembersTheFolder()
    {
        ModalAnswers modals;
        modals.expectFileDialog(m_folder.filePath("table.csv"));
        QVERIFY(Export::table(&m_model, nullptr, "Save", "Sweep_"));
        QCOMPARE(modals.last().filters, QStringList{"CSV-File (*.csv)"});
        // A quote alone does not force quoting, as in the first row. A separator or line break
        // does, and then inner quotes are doubled. The line break in the header becomes a space.
        QCOMPARE(readFile(m_folder.filePath("table.csv")),
                 "Frequency [MHz];Note;\n865;a \"plain\" cell;\n866;;\n\"a;\"\"b\"\"\";\"two\nlines\";\n");

        modals.expectFileDialogAndAccept();
        QVERIFY(Export::bytes("\x0A\xFF", nullptr, "Save", "Memory_/dev/tty_"));
        // Slashes in the prefix become underscores, or they would lead into other folders. The
        // proposed folder is that of the table saved above.
        QVERIFY(modals.last().proposedFile.startsWith(m_folder.filePath("Memory__dev_tty_20")));
        QCOMPARE(readFile(modals.last().proposedFile), "0a;ff;");
    }

    void cancelIsSilentAndAnUnusablePathIsReported()
    {
        ModalAnswers modals;
        QString fileName = "unchanged";
        modals.expectFileDialogAndCancel();
        QVERIFY(!QkivGlobal::saveStandardModelToFile(&m_model, nullptr, "Save", m_folder.path(), fileName));

        modals.expectFileDialog(m_folder.filePath("missing/table.csv"));
        modals.expectBox();
        QVERIFY(!QkivGlobal::saveStandardModelToFile(&m_model, nullptr, "Save", m_folder.path(), fileName));
        QCOMPARE(modals.last().title, "Error");
        QCOMPARE(modals.last().text,
                 "Could not open file.\n" + m_folder.filePath("missing/table.csv") + ": No such file or directory");
        // Neither the cancelled nor the failed save may change the caller's file name.
        QCOMPARE(fileName, "unchanged");
    }

    void failedWriteIsReportedAndKeepsTheOlderFile()
    {
        constexpr int SizeLimit = 1 << 22;
        const QString path = writeFile(m_folder.filePath("older.csv"), "older");
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        // Restores the limit even when a failed check leaves the test early. Only the soft limit
        // is lowered, since a process without privileges could not raise the hard one again.
        const auto restore = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &usual); });
        const rlimit small{SizeLimit, usual.rlim_max};
        // By default this signal would end the process at the limit; ignored, it lets the write
        // fail with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        ModalAnswers modals;
        modals.expectBox();

        // One byte more than the limit of 4194304, so the write fails near its end.
        QVERIFY(!QkivGlobal::writeFileOrReport(nullptr, path, QByteArray(SizeLimit + 1, 'x')));

        QCOMPARE(readFile(path), "older");
    }

    void rowRangeIsWrittenWholeOrNotAtAll()
    {
        QFile file(m_folder.filePath("log.csv"));
        QVERIFY(!QkivGlobal::saveStandardModelToFile(&m_model, &file));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The numbers are the first row and a count: two rows from row 2 would need a fourth row,
        // and the model has three.
        QVERIFY(!QkivGlobal::saveStandardModelToFile(&m_model, 2, 2, &file));
        QVERIFY(!QkivGlobal::saveStandardModelToFile(&m_model, -1, 1, &file));
        QVERIFY(QkivGlobal::saveStandardModelToFile(&m_model, 1, 1, &file));
        // The refused calls have written nothing, not even the header. The file is still open, so
        // the save must have flushed its text.
        QCOMPARE(readFile(file.fileName()), "Frequency [MHz];Note;\n866;;\n");

        // Opens normally but refuses the data for lack of space. As QFile buffers, the error may
        // not show before the flush.
        QFile fullDisk("/dev/full");
        QVERIFY(fullDisk.open(QIODevice::WriteOnly));
        QVERIFY(!QkivGlobal::saveStandardModelToFile(&m_model, &fullDisk));
    }
};

VESMIRA_TEST(TableExportTest)
#include "TableExportTest.moc"
