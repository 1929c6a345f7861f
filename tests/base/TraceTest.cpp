/*
 * Checks trace lines, their levels per output, and the ring of files they can go to. The sink is
 * one object for the whole process, reached through getInstance and static setters, so a level set
 * in one test would leak into the next if cleanup did not turn all outputs off. The ring tests
 * bypass the sink: writeRing fills a folder and contentsOf turns it into one string to compare.
 */
#include "QkivRingFile.h"
#include "QkivTrace.h"
#include "QkivTraceFunction.h"
#include "QkivTraceModule.h"
#include "TestRunner.h"
#include "TraceRecorder.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

/// As in "log1.txt=ab log2.txt=c".
QString contentsOf(const QTemporaryDir& folder)
{
    QStringList files;
    // Sorting is by name, which places log10 before log9.
    for (const QFileInfo& info : QDir(folder.path()).entryInfoList(QDir::Files, QDir::Name)) {
        QFile file(info.filePath());
        file.open(QIODevice::ReadOnly);
        files << info.fileName() + '=' + file.readAll();
    }
    return files.join(' ');
}

// Each call builds a new ring on the folder, like a restart of the program, with two files and a
// limit of 2 bytes. The ring is destroyed on return, so the files can be read afterwards.
void writeRing(const QTemporaryDir& folder, bool append, bool rising, const QByteArrayList& writes)
{
    QkivRingFile ring(folder.path(), "log", "txt", 2, 2);
    ring.setAppend(append);
    ring.setRisingNumber(rising);
    QVERIFY(ring.open(QIODevice::WriteOnly));
    for (const QByteArray& data : writes)
        QCOMPARE(ring.write(data), data.size());
}

} // namespace

class TraceTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QkivTrace::setTrcLevel(QkivTrace::Off, QkivTrace::AllOutputs); }

    void writesLinesUpToTheLevel()
    {
        const TraceRecorder trace(3);
        // The expected lines agree with the 2 being added to each level: 1 + 2 = 3 is within the
        // recorder's 3, while 2 + 2 = 4 is not.
        const QkivTraceModule module("Radio", 2);
        // The %2 looks like a placeholder of QString::arg and must come through unchanged.
        module.trc(1, "100%2 shown");
        module.trc(2, "too deep");
        module.warning("hot");

        QCOMPARE(trace.lines().size(), 2);
        // Five letters and 20 blanks pad the module name to 25 characters.
        const QRegularExpression format(R"(^\[\d\d:\d\d:\d\d\.\d{3}\] Radio {20}\|0x[0-9a-f]{4,}\| - 100%2 shown$)");
        QVERIFY2(format.match(trace.lines().first()).hasMatch(), qPrintable(trace.lines().first()));
        QVERIFY(trace.lines().last().endsWith("| - WARNING: hot"));
    }

    void doesNothingWhileOff()
    {
        QSignalSpy errors(QkivTrace::getInstance(), &QkivTrace::errorSignal);
        const QkivTraceModule module("Radio");
        bool built = false;
        // A message may be given as a callable, which must not run when nobody receives the text.
        // That keeps costly messages free while tracing is off.
        module.trc(0, [&] {
            built = true;
            return "text";
        });
        module.error("unseen");
        QVERIFY(!built);
        QCOMPARE(errors.size(), 0);
    }

    void givesEachOutputItsOwnLevel()
    {
        QTemporaryDir folder;
        QkivTrace* sink = QkivTrace::getInstance();
        QVERIFY(sink->setRingFile(std::make_unique<QkivRingFile>(folder.path(), "trace", "log", 1, 1000)));
        QSignalSpy plain(sink, &QkivTrace::traceSignal);
        QSignalSpy html(sink, &QkivTrace::traceHtmlSignal);
        QSignalSpy errors(sink, &QkivTrace::errorSignal);
        // The detail at level 5 reaches the ring file only. The error reaches the HTML signal
        // escaped and the error signal unescaped, while the plain signal, still off, stays silent.
        QkivTrace::setTrcLevel(5, QkivTrace::RingFileOutput);
        QkivTrace::setTrcLevel(0, QkivTrace::HtmlSignalOutput);

        const QkivTraceModule module("Radio");
        module.trc(5, "detail");
        module.error("<b>");

        QVERIFY(contentsOf(folder).contains("- detail\n"));
        QCOMPARE(plain.size(), 0);
        QCOMPARE(html.size(), 1);
        QVERIFY(html.first().first().toString().endsWith("ERROR: &lt;b&gt;"));
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors.first().first().toString().endsWith("| - ERROR: <b>"));
    }

    void tracesTheExitOfAFunctionThatDeletedItsModule()
    {
        const TraceRecorder trace(4);
        auto module = std::make_unique<QkivTraceModule>("Radio", 9, 4);
        {
            // The scope object outlives its module by design of this test. Its destructor still
            // has to write the exit line, so it must not touch the module then.
            const QkivTraceFunction scope(module.get(), "tune", {"1", "2"});
            module.reset();
        }
        QCOMPARE(trace.lines().size(), 2);
        QVERIFY(trace.lines().first().endsWith("-> tune(1, 2)"));
        QVERIFY(trace.lines().last().endsWith("<- tune"));
    }

    void ringCyclesThroughItsFiles()
    {
        QTemporaryDir folder;
        writeRing(folder, true, false, {"a", "bb", "cc", "d"});
        // A file is left once it has reached 2 bytes: a and bb share log1, cc goes to log2, and d
        // starts log1 afresh.
        QCOMPARE(contentsOf(folder), "log1.txt=d log2.txt=cc");
        writeRing(folder, false, false, {"e"});
        // Without append the new ring begins at log1 and replaces its content; log2 is untouched.
        QCOMPARE(contentsOf(folder), "log1.txt=e log2.txt=cc");
    }

    void risingRingDeletesTheOldestAndResumesAtTheHighestNumber()
    {
        QTemporaryDir folder;
        writeRing(folder, true, true, {"11", "22", "33", "44", "55", "66", "77", "88", "99", "a"});
        writeRing(folder, true, true, {"b"});
        // Ten files were begun and the last two remain. The second ring must compare numbers and
        // not names, since log9 sorts after log10; it then appends b to the a in log10.
        QCOMPARE(contentsOf(folder), "log10.txt=ab log9.txt=99");
    }

    void ringReportsAFolderItCannotWrite()
    {
        QkivRingFile ring("/nonexistent/folder", "log", "txt", 0, 0);
        QVERIFY(!ring.open(QIODevice::WriteOnly));
    }
};

VESMIRA_TEST(TraceTest)
#include "TraceTest.moc"
