/*
 * Runs the simulator and the program as two processes that are steered line by line. The simulator
 * names the addresses of its two readers, the program gets them as arguments, and the simulator's
 * log finally tells what the program sent.
 */
#include "BuiltProgram.h"
#include "TestRunner.h"

#include <QTemporaryFile>

class ExecutableTest : public QObject
{
    Q_OBJECT

private slots:
    void attachesScansShowsTagsAndExitsMidScan()
    {
        QTemporaryFile scenario;
        QVERIFY(scenario.open());
        scenario.write(R"({"readers": [
            {"label": "dock", "name": "Dock", "tags": [{"id": "CA-FE-00-01"}]},
            {"label": "gate", "name": "Gate", "link": "serial", "serial": 7, "tags": [{"id": "CA-FE-00-02"}]}]})");
        scenario.close();
        BuiltProgram simulator("vesmira-sim", {scenario.fileName()});
        const QString address = simulator.readLine().section(' ', 2);
        const QString port = simulator.readLine().section(' ', 2);
        QCOMPARE(simulator.readLine(), "ready");

        BuiltProgram program("Vesmira", {"-addTcp:" + address, "-addCom:" + port});
        QCOMPARE(program.readLine(), "shown");
        // Asks for the rows afresh at each try of QTRY_VERIFY. One answer line has to hold the
        // text.
        const auto shows = [&](const QString& text) {
            program.writeLine("rows");
            return program.readLine().contains(text);
        };
        QTRY_VERIFY(shows("Dock") && shows("Gate"));
        program.writeLine("click startButton");
        QTRY_VERIFY(shows("CA-FE-00-01") && shows("CA-FE-00-02"));

        program.writeLine("close");
        QCOMPARE(program.exitCode(), 0);
        // Nothing clicked a stop, so the command found here was sent because the window closed
        // during the scan.
        simulator.writeLine("dock log 1");
        QVERIFY(simulator.readLine().contains("StopInventory"));
    }
};

VESMIRA_TEST(ExecutableTest)
#include "ExecutableTest.moc"
