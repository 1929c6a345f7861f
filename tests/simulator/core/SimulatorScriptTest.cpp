/*
 * Checks simulations built from JSON scenarios, first in-process through Simulation and then
 * through the vesmira-sim executable. A Simulation builds its readers from the text or throws a
 * SimulatorError that names the faulty place; execute() then takes console lines that act on the
 * running readers, and SimulatorHost confirms the effect from the host's side. Program wraps the
 * executable, which prints the readers' addresses, then "ready", and answers its standard input
 * line by line.
 */
#include "Simulation.h"
#include "SimulatorHost.h"
#include "TestRunner.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Sim;

namespace {

// Gives "no error" when nothing is thrown, so a missing exception shows up as a failed comparison.
// Exceptions other than SimulatorError pass through.
QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const SimulatorError& error) {
        return error.message();
    }
    return "no error";
}

/// A running vesmira-sim.
class Program : public QProcess
{
public:
    explicit Program(const QString& scenario)
    {
        start(QCoreApplication::applicationDirPath() + "/vesmira-sim", {scenario});
    }

    // Blocks until a whole line is there, or until waitForReadyRead() gives up because of its
    // timeout or the end of the process. What is left is returned then, so callers take an empty
    // string as the end of the output.
    QString nextLine()
    {
        while (!canReadLine() && waitForReadyRead()) {
        }
        return QString::fromUtf8(readLine()).trimmed();
    }
};

// Returns an empty path on failure. The file is closed, and so flushed, when this function
// returns, before a program is started on it.
QString writeScenario(const QTemporaryDir& folder, const QByteArray& json)
{
    QFile file(folder.filePath("scenario.json"));
    return file.open(QIODevice::WriteOnly) && file.write(json) == json.size() ? file.fileName() : QString();
}

} // namespace

class SimulatorScriptTest : public QObject
{
    Q_OBJECT

private slots:
    void buildsWhatTheScenarioSays()
    {
        // The answers expected below follow from these values: serial 258 is 0x0102, and "Tür" is
        // the four UTF-8 bytes 54 C3 BC 72 behind a length of 04.
        const Simulation simulation(R"({"readers": [
            {"label": "a", "type": "0x83000004", "serial": 258, "name": "Tür", "antennas": 2, "attenuation": 4,
             "frequencies": [915000], "parameters": {"0x0005": "01"},
             "faults": [{"command": "GetParameter", "parameter": 2, "action": "refuse"}],
             "tags": [{"id": "00-FF", "count": 2, "user": "AB", "accessPassword": "01020304", "locked": ["user"]}]},
            {"label": "b", "family": "active", "system": "bootloader"}]})");
        SimulatorHost a(simulation.reader("a").address());
        QCOMPARE(a.ask(Command::GetReaderType), "OK 83-00-00-04");
        QCOMPARE(a.ask(Command::GetSerialNumber), "OK 00-00-01-02");
        QCOMPARE(a.ask(Command::GetName), "OK 04-54-C3-BC-72");
        QCOMPARE(a.ask(Command::GetAntennaCount), "OK 02");
        QCOMPARE(a.ask(Command::GetParameter, "0002"), "13");
        // With count 2 the ids run on from 00-FF, so 0100 addresses the second tag, which was
        // given the same user memory. Its one byte AB is followed by zeros up to the four bytes
        // asked for.
        QCOMPARE(a.ask(Command::ReadTag, "02 0100 03 0000 00000000 04"), "OK AB-00-00-00");
        // The zero password is not the tag's 01020304, so the locked user memory refuses the
        // write.
        QCOMPARE(a.ask(Command::WriteTag, "02 0100 03 0000 00000000 1234"), "A2");
        QCOMPARE(a.scan(1).value(0).frequency, 915000u);
        QCOMPARE(simulation.reader("a").storedSettings().attenuation, 4);
        QVERIFY(simulation.reader("a").storedSettings().isOn(Kiv::VornParameter::SendFrequency));

        SimulatorHost b(simulation.reader("b").address());
        QCOMPARE(b.ask(Command::GetReaderType), "OK 02-00-00-01");
        QCOMPARE(b.ask(Command::GetSystem), "OK 00");
    }

    void namesThePlaceOfAMistakeInTheScenario_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* keys, const char* message) {
            QTest::newRow(message) << QByteArray(keys) << message;
        };
        row("\"label\": \"b\",\n\n oops", "line 3: ");
        row(R"("name": "b")", "readers[1].label: missing");
        row(R"("label": "a")", "readers[1].label: \"a\" is taken");
        row(R"("label": "b", "antenas": 2)", "readers[1].antenas: unknown key");
        row(R"("label": "b", "antennas": 5)", "readers[1].antennas: expected a whole number from 1 to 4");
        row(R"("label": "b", "serial": 1.5)", "readers[1].serial: expected a whole number");
        row(R"("label": "b", "link": "usb")", "readers[1].link: \"usb\" is not one of serial, tcp");
        row(R"("label": "b", "link": "serial", "path": "/no/such/tty")", "readers[1]: cannot create /no/such/tty");
        row(R"("label": "b", "parameters": {"0x0777": "01"})", "readers[1].parameters.0x0777: this reader has no");
        row(R"("label": "b", "parameters": {"2": "01-02"})", "readers[1].parameters.2: the parameter does not");
        row(R"("label": "b", "tags": [{}, {"user": "ABC"}])", "readers[1].tags[1].user: expected bytes");
        row(R"("label": "b", "tags": [{"id": "AB"}])", "readers[1].tags[0].id: this chip cannot");
        row(R"("label": "b", "tags": [{"configWord": 1}])", "readers[1].tags[0].configWord: unknown key");
        // The limit is shared by the reader's tag entries: after 99999 of 100000 one is left,
        // hence "from 1 to 1". With none left such a range would be empty, and the next row
        // expects another message.
        row(R"("label": "b", "tags": [{"count": 99999}, {"count": 2}])",
            "readers[1].tags[1].count: expected a whole number from 1 to 1");
        row(R"("label": "b", "tags": [{"count": 100000}, {"count": 1}])",
            "readers[1].tags[1].count: a reader takes at most 100000 tags");
        row(R"("label": "b", "faults": [{"command": "*", "action": "late"}])", "readers[1].faults[0].value: missing");
    }

    void namesThePlaceOfAMistakeInTheScenario()
    {
        QFETCH(QByteArray, keys);
        QFETCH(QString, message);
        const QString error = errorOf([&] { Simulation(R"({"readers": [{"label": "a"}, {)" + keys + "}]}"); });
        // Only the beginning is compared, so rows may leave out the end of a message.
        QCOMPARE(error.left(message.size()), message);
    }

    void theConsoleChangesARunningScenario()
    {
        const Simulation simulation(R"({"readers": [{"label": "a"}]})");
        simulation.execute("a add-tag 00-01 count=3");
        simulation.execute("a tag 00-01 present=off");
        simulation.execute("a remove-tag 00-02");
        simulation.execute("a set readLimit=2 frequencies=902750,903250");
        // The command fails as a whole: 00-03 is still present in the listing below although
        // present=off came before the bad key.
        QCOMPARE(errorOf([&] { simulation.execute("a tag 00-03 present=off colour=red"); }), "tag.colour: unknown key");
        QCOMPARE(errorOf([&] { simulation.execute("a drop now"); }), "drop: unexpected \"now\"");
        QCOMPARE(errorOf([&] { simulation.execute("b state"); }), "reader: \"b\" is not one of a");
        QCOMPARE(simulation.execute("a tags"), QStringList({"00-01 absent", "00-03"}));

        SimulatorHost host(simulation.reader("a"));
        QCOMPARE(host.scan(2).value(1).tagId, hexBytes("00-03"));
        QVERIFY(simulation.execute("a state").contains("readsSent 2"));
        QVERIFY(simulation.execute("a state").contains("frequencies 902750,903250"));

        host.ask(Command::SetAttenuation, "0002");
        host.ask(Command::KillTag, "02 0003 DEADBEEF");
        // Timestamps vary and are cut off. The KillTag payload, 1 + 2 + 4 bytes, is logged by its
        // length alone.
        QCOMPARE(simulation.execute("a log 2").replaceInStrings(QRegularExpression("^\\d+ ms "), ""),
                 QStringList({"SetAttenuation 00-02 -> 00", "KillTag (7 bytes) -> A4"}));
    }

    void theProgramRunsTheDemoScenario()
    {
        Program program(DEMO_SCENARIO);
        QStringList addresses;
        for (QString line = program.nextLine(); line != "ready"; line = program.nextLine()) {
            QVERIFY2(!line.isEmpty(), program.readAllStandardError());
            addresses << line.section(' ', 2);
        }
        QVERIFY(addresses.size() >= 2);

        program.write("dock fault GetSystem refuse\nnonsense\n");
        QCOMPARE(program.nextLine(), "ok");
        QVERIFY(program.nextLine().startsWith("error: line 2: reader: \"nonsense\""));
        // Relies on dock being the first reader that the program lists. The second one must not
        // feel the fault.
        QCOMPARE(SimulatorHost(addresses[0]).ask(Command::GetSystem), "13");
        QCOMPARE(SimulatorHost(addresses[1]).ask(Command::GetSystem), "OK 01");

        program.write("quit\n");
        QVERIFY(program.waitForFinished());
        QCOMPARE(program.exitCode(), 0);
    }

    void theProgramOutlivesItsInputAndTidiesUpWhenTerminated()
    {
        const QTemporaryDir folder;
        Program program(writeScenario(folder, R"({"readers": [{"label": "a", "link": "serial"}]})"));
        const QString path = program.nextLine().remove("a serial ");
        QCOMPARE(program.nextLine(), "ready");
        // No line break follows, so the command has to run when the input ends.
        program.write("a set attenuation=3");
        program.closeWriteChannel();
        QCOMPARE(program.nextLine(), "ok");
        QCOMPARE(SimulatorHost(path).ask(Command::GetAttenuation), "OK 00-13-00-03");

        program.terminate();
        QVERIFY(program.waitForFinished());
        // isSymLink() also sees a link whose target is gone, which exists() would miss.
        QVERIFY(!QFileInfo(path).isSymLink());
    }

    void theProgramReportsABadScenario()
    {
        const QTemporaryDir folder;
        const QString scenario = writeScenario(folder, R"({"readers": [7]})");
        Program program(scenario);
        QVERIFY(program.waitForFinished());
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(QString(program.readAllStandardError()), scenario + ": readers[0]: expected an object\n");
    }
};

VESMIRA_TEST(SimulatorScriptTest)
#include "SimulatorScriptTest.moc"
