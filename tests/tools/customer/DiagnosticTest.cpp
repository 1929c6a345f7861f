/*
 * Exercises a dialog that searches the field for a chosen chip, reads its memory into an ini file
 * and then starts a program with that file's path. Workplace prepares the cached settings, a shell
 * script and the simulated tags before the dialog is opened, and the scripts compare pane, labels,
 * file and reader state with what is expected. Tags that do not fit are blacklisted for the rest
 * of a search, and the reader's parameters must be unchanged after a finished, a cancelled and a
 * closed run.
 */
#include "Cache.h"
#include "Quarvel_Diagnostic.h"
#include "TestFiles.h"
#include "TestRunner.h"
#include "ToolDesk.h"

#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>

using namespace Sim;

namespace {

const QString CachePrefix = "Tool - QuarvelDiagnostic - ";

/// By default a foreign tag and an SL3S4011, and a program that notes its arguments.
struct Workplace
{
    // chip takes the size before the tags are moved into desk. Members are initialised in
    // declaration order, so chip has to stay declared above desk, or it would count a moved-from
    // vector.
    explicit Workplace(std::vector<SimulatedTag> tags = {plainTag(), ucodeI2cTag()})
        : chip(int(tags.size()) - 1)
        , desk(passiveReader().withTags(std::move(tags)))
    {
        // Each argument is logged with a | after it. The path of the ini file contains a space, so
        // an argument split there would leave a second | in the log.
        writeProgram("#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.log\"\n");
        Cache::d.setValue(CachePrefix + "TagType", 0);
        Cache::d.setValue(CachePrefix + "OutDir", folder.path());
        Cache::d.setValue(CachePrefix + "OutFile", "tag <TagId>");
        Cache::d.setValue(CachePrefix + "StartPostProcess", true);
        Cache::d.setValue(CachePrefix + "PostProcess", program);
    }

    void writeProgram(const QByteArray& text) const
    {
        QFile::setPermissions(writeFile(program, text), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void run(const ModalScript::Script& script) { desk.run<Quarvel_Diagnostic>("Quarvel Diagnostic", script); }
    QString iniPath() const { return folder.filePath("tag " + desk.device.tag(chip).id().toHex() + ".ini"); }
    /// The tag's reads of the TID bank.
    QByteArray tidReadsOf(int tag) const { return QkivByteWriter().blob(desk.device.tag(tag).id()).u8(2).bytes(); }

    // folder comes first because program is built from it, and it is destroyed last, so the
    // directory is removed only after the desk is gone.
    QTemporaryDir folder;
    QString program = folder.filePath("post process");
    const int chip; // the tag that is read out, the last one
    ToolDesk desk;
};

// The end is recognised by the button reading Start again, which works only if the click has
// changed the text before it returns. A timeout leaves just this helper, so the caller's own
// checks still run.
void runToTheEnd(WindowDriver& window)
{
    window.click("startButton");
    QTRY_COMPARE(window.text("startButton"), "Start");
}

// The labels carry a lightened colour: lighter(150) turns pure red into a pink, as its brightness
// is already at the top, and leaves white as it is.
bool shows(const WindowDriver& window, const QString& label, const QColor& colour)
{
    return window.find(label)->palette().color(QPalette::Window).rgb() == colour.lighter(150).rgb();
}

QStringList keysOf(const QString& path, const QString& section)
{
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(section);
    return file.childKeys();
}

} // namespace

class DiagnosticTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { grantPermissions({Permissions::TOOL_QUARVEL_DIAGNOSTICS}); }

    void replacesItsOwnSectionsOfAFile()
    {
        const QTemporaryDir folder;
        const QString path = writeFile(folder.filePath("a.ini"), "[Notes]\nby=me\n[UserMemory]\n0x0010=0xffff\n");
        // Words are written low byte first, so 0102 becomes 0x0201, under keys that count bits:
        // the second TID word is at 0x0010. The third field begins at 0x01f0, which is word 31.
        // The old UserMemory key 0x0010 must go, while the foreign Notes section stays.
        const TagReadOut tag{"SL3S4011", hexBytes("0102"), hexBytes("03040506"), hexBytes("E280680D"),
                             hexBytes("0A00")};
        QVERIFY(tag.save(path, QDateTime({2026, 12, 13}, {14, 5, 9})));
        QCOMPARE(readFile(path), "[EPC]\n0x0000=0x0201\n0x01f0=0x0403\n0x0200=0x0605\n\n[Notes]\nby=me\n\n"
                                 "[ReadOut]\ndate=13.12.2026\ntime=14.05.09\n\n[RfidTag]\ntype=SL3S4011\n\n"
                                 "[TID]\n0x0000=0x80e2\n0x0010=0x0d68\n\n[UserMemory]\n0x0000=0x000a\n");
    }

    void readsOutTheChosenChipAndRestoresTheReader()
    {
        Workplace place;
        SimulatedReader& device = place.desk.device;
        const auto parameters = device.settings().parameters;
        place.run([&](WindowDriver& window) {
            runToTheEnd(window);
            QCOMPARE(window.paneState(), StatusPane::Ok);
            QCOMPARE(window.pane().count("WRONG TID-> BL"), 1);
            QVERIFY(shows(window, "startPostProcessLabel", Qt::green));
            QCOMPARE(keysOf(place.iniPath(), "EPC").size(), 14);
            QCOMPARE(keysOf(place.iniPath(), "UserMemory").size(), 208);
            // The program is a process of its own and may write its log after the dialog is done,
            // hence the wait.
            QTRY_COMPARE(readFile(place.program + ".log"), place.iniPath() + '|');
            QCOMPARE(device.settings().parameters, parameters);
            QVERIFY(!device.antennaPower());

            // Whole chunks only, reads without a handle at first, and a short reply on the way.
            device.changeTag(1, [](SimulatedTag& tag) { tag.withMemory(Bank::User, QByteArray(400, 'x')); });
            device.addFault(CommandFault::on(Command::ReadTag, QkivByteWriter().blob(device.tag(1).id()).u8(1).bytes())
                                .answerShort(2)
                                .once());
            device.addFault(CommandFault::onParameterWrite(Kiv::VornParameter::SendHandle).refuse().once());
            device.clearLog();
            // The tool's own write of SendHandle is refused, so the parameter is set from here
            // once a third inventory has started. The count begins at the clearLog above.
            window.when([&] { return device.count(Command::StartInventory) > 2; },
                        [&] { device.setParameter(Kiv::VornParameter::SendHandle, "\1"); });
            window.select("tagTypeComboBox", "SL3S40x");
            window.setChecked("startPostProcessCheckBox", false);
            runToTheEnd(window);
            QCOMPARE(window.pane().count("Found Tag"), 2);
            QCOMPARE(keysOf(place.iniPath(), "UserMemory").size(), 200);
            QVERIFY(readFile(place.iniPath()).contains("type=SL3S4021\n"));
        });
    }

    void blacklistsTagsWhoseModelIsLockedOrMissingButNotAShortReply()
    {
        // The first tag's model read is answered with MemoryLocked every time, the second tag has
        // just two bytes of TID to read from, and the chip gets one short reply that must be
        // followed by another try.
        Workplace place(
            {plainTag().withId(hexBytes("0A0A")), plainTag().withMemory(Bank::Tid, hexBytes("E280")), ucodeI2cTag()});
        SimulatedReader& device = place.desk.device;
        device.addFault(CommandFault::on(Command::ReadTag, place.tidReadsOf(0)).answer(Status::MemoryLocked));
        device.addFault(CommandFault::on(Command::ReadTag, place.tidReadsOf(2)).answerShort(1).once());
        place.run([&](WindowDriver& window) {
            runToTheEnd(window);
            QCOMPARE(window.paneState(), StatusPane::Ok);
            QCOMPARE(window.pane().count("   --> LOCKED -> BL"), 1);
            QCOMPARE(window.pane().count("   --> OVERRUN -> BL"), 1);
            QCOMPARE(window.pane().count("BL"), 2);
            QCOMPARE(window.pane().count(device.tag(2).idText()), 2); // half a word, and then the chip
            QCOMPARE(window.pane().count("Found Tag"), 1);
        });
        // The refused tags were read no more, though the inventory went on reporting them.
        const QByteArrayList reads = device.payloads(Command::ReadTag);
        for (const int tag : {0, 1}) {
            const auto isOfTag = [&](const QByteArray& read) { return read.startsWith(place.tidReadsOf(tag)); };
            QCOMPARE(std::count_if(reads.cbegin(), reads.cend(), isOfTag), 1);
        }
        QVERIFY(QFile::exists(place.iniPath()));
    }

    void endsRedWhenTheFileOrTheProgramFails()
    {
        Workplace place;
        place.run([&](WindowDriver& window) {
            // A plain file in place of a directory makes the path below it impossible to create.
            writeFile(place.folder.filePath("file"));
            window.type("outFileNameLineEdit", "file/below");
            runToTheEnd(window);
            QCOMPARE(window.paneState(), StatusPane::Error);
            QVERIFY(shows(window, "saveToFileLabel", Qt::red) && shows(window, "startPostProcessLabel", Qt::white));
            QVERIFY(!window.pane().contains("PostProcess"));
            window.saveScreenshot("failed");

            // The script is present and executable, but its interpreter does not exist, so the
            // failure comes only at the start of the process.
            place.writeProgram("#!/missing/interpreter\n");
            window.type("outFileNameLineEdit", "<Date>");
            runToTheEnd(window);
            QCOMPARE(window.paneState(), StatusPane::Error);
            QVERIFY(shows(window, "saveToFileLabel", Qt::green) && shows(window, "startPostProcessLabel", Qt::red));

            ModalAnswers modals;
            modals.expectBox();
            // A directory takes the program's name, which is refused with a box on the click. The
            // file has to go first to free that name.
            QVERIFY(QFile::remove(place.program) && QDir().mkdir(place.program));
            window.click("startButton");
            QCOMPARE(modals.last().text, "Please select a valid post process executable.");
        });
    }

    void configureEndsTheSearchAndACancelKeepsTheReader()
    {
        Workplace place;
        SimulatedReader& device = place.desk.device;
        const auto parameters = device.settings().parameters;
        place.run([&](WindowDriver& window) {
            // Neither tag is an SL3S4021, so the search finds nothing to read out and is still
            // running when it is interrupted.
            window.select("tagTypeComboBox", "SL3S4021");
            window.click("startButton");
            QTRY_COMPARE(window.pane().count("WRONG TID-> BL"), 2);

            ToolDesk::cancelConfigure(window);
            QVERIFY(window.pane().endsWith("Stopping"));
            QVERIFY(window.text("startButton") == "Start" && window.isEnabled("settingsGroupBox"));
            QVERIFY(!device.isScanning() && !device.antennaPower());
            QCOMPARE(device.settings().parameters, parameters);

            // The chip was blacklisted in the search before; finding it now shows that a new start
            // forgets that list.
            window.select("tagTypeComboBox", "SL3S4011");
            runToTheEnd(window);
            QCOMPARE(window.paneState(), StatusPane::Ok);
        });
    }

    void aLostReaderEndsTheSearchAtOnceAndSaysSo()
    {
        Workplace place;
        place.run([&](WindowDriver& window) {
            const QString name = window.text("readerIdEdit");
            window.select("tagTypeComboBox", "SL3S4021");
            window.click("startButton");
            QTRY_VERIFY(window.pane().contains("WRONG TID-> BL"));

            place.desk.device.dropLink();
            QTRY_COMPARE(window.text("startButton"), "Start");
            QVERIFY2(window.pane().endsWith("-- Lost the reader " + name + " --"), qUtf8Printable(window.pane()));
            QCOMPARE(window.paneState(), StatusPane::Error);
            QVERIFY(window.isEnabled("settingsGroupBox"));
        });
    }

    void exitEndsAReadOutAtOnce()
    {
        Workplace place;
        const auto parameters = place.desk.device.settings().parameters;
        place.run([&](WindowDriver& window) {
            // The queued connection lets the click run from the event loop and not inside the
            // tool's own change of the text. Several changes can be queued, so isOpen keeps later
            // calls from clicking in a closed window.
            connect(
                window.find<QTextEdit>("infoEdit"), &QTextEdit::textChanged, window.window(),
                [&] {
                    if (window.isOpen() && window.pane().contains("EPC = "))
                        window.click("closeButton");
                },
                Qt::QueuedConnection);
            window.click("startButton");
            QTRY_VERIFY(!window.isOpen());
            window.find("infoEdit")->disconnect(window.window());
        });
        // Work still pending is finished first; otherwise the file could be written, or the
        // parameters restored, only after these checks.
        place.desk.program.finishJobs();
        QVERIFY(!QFile::exists(place.iniPath()));
        QCOMPARE(place.desk.device.settings().parameters, parameters);
    }
};

VESMIRA_TEST(DiagnosticTest)
#include "DiagnosticTest.moc"
