#include "Simulation.h"
#include "SimulatorHost.h"
#include "TestRunner.h"

using namespace Sim;

namespace {
constexpr int ShortTimeOutMs = 150;
}

class SimulatorFaultTest : public QObject
{
    Q_OBJECT

private slots:
    void mishandlesOneRequest_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("carriedOut");
        QTest::newRow("refuse") << "refuse"
                                << "13" << false;
        QTest::newRow("status") << "status 0xA3"
                                << "A3" << false;
        QTest::newRow("payload") << "payload 01-02-03"
                                 << "OK 01-02-03" << false;
        QTest::newRow("silent") << "silent"
                                << "none" << false;
        QTest::newRow("lose") << "lose"
                              << "none" << true;
        QTest::newRow("late") << "late 20"
                              << "OK FF-CE" << true;
        QTest::newRow("too late") << "late 600000"
                                  << "none" << true;
        QTest::newRow("short") << "short"
                               << "OK FF" << true;
        QTest::newRow("corrupt") << "corrupt"
                                 << "none" << true;
    }

    void mishandlesOneRequest()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reply);
        QFETCH(bool, carriedOut);
        const Simulation simulation(R"({"readers": [{"label": "a"}]})");
        SimulatorHost host(simulation.reader("a"));
        simulation.execute("a fault SetSensitivity " + fault + " times=1");

        if (reply == "none")
            host.handler().setTimeOut(ShortTimeOutMs);
        QCOMPARE(host.ask(Command::SetSensitivity, "FFCE"), reply);
        host.handler().setTimeOut(SimulatorHost::PatienceMs);
        QCOMPARE(host.ask(Command::GetSensitivity).endsWith("FF-CE"), carriedOut);
        QCOMPARE(host.ask(Command::SetSensitivity, "FF00"), "OK FF-A6");
    }

    void bridgesADelayWithPendingReplies()
    {
        SimulatedReader reader(passiveReader().withFault(CommandFault::on(Command::GetSystem).answerPending(120)));
        const auto pipe = reader.openPipe();
        pipe->write(QkivFrame{Command::GetSystem, 7, Status::Ok, {}}.encode());

        QkivFrameParser parser;
        QByteArray statuses;
        const auto collect = [&] {
            for (const QkivFrame& frame : parser.feed(pipe->readAll()))
                statuses += static_cast<char>(frame.status);
            return statuses;
        };
        QTRY_COMPARE(collect(), hexBytes("01 01 01 00"));
    }

    void strikesOnlyTheChosenParameterAndCall()
    {
        SimulatedReader reader;
        SimulatorHost host(reader);
        reader.addFault(CommandFault::onParameterRead(Kiv::VornParameter::SendRssi).onCall(2));

        QCOMPARE(host.ask(Command::GetParameter, "0002"), "OK 00-02-01-01");
        QCOMPARE(host.ask(Command::GetParameter, "0003"), "OK 00-03-01-00");
        QCOMPARE(host.ask(Command::SetParameter, "0002 01 00"), "OK");
        QCOMPARE(host.ask(Command::GetParameter, "0002"), "13");
        QCOMPARE(host.ask(Command::GetParameter, "0002"), "OK 00-02-01-00");
        QCOMPARE(reader.parameterWrites(Kiv::VornParameter::SendRssi), {hexBytes("00")});
    }

    void theLatestFaultHoldsUntilCleared()
    {
        SimulatedReader reader;
        SimulatorHost host(reader);
        reader.addFault(CommandFault::onEveryCommand());
        reader.answerOnce(Command::GetSystem, Status::WrongPassword);
        QCOMPARE(host.ask(Command::GetSystem), "A4");
        QCOMPARE(host.ask(Command::GetSystem), "13");
        reader.clearFaults();
        QCOMPARE(host.ask(Command::GetSystem), "OK 01");
    }

    void dropsTheLinkWithoutRestarting()
    {
        SimulatedReader reader(passiveReader().withFault(CommandFault::on(Command::SaveSettings).dropLink()));
        SimulatorHost host(reader.address());
        QCOMPARE(host.ask(Command::SetAttenuation, "0005"), "OK");
        QCOMPARE(host.handler().request(Command::SaveSettings).result, QkivGlobal::RES_DEVICE_REMOVED);
        QCOMPARE(SimulatorHost(reader.address()).ask(Command::GetAttenuation), "OK 00-13-00-05");
        QCOMPARE(reader.storedSettings().attenuation, 0);
    }

    void aSilentReaderOnlyLogs()
    {
        SimulatedReader reader;
        SimulatorHost host(reader);
        reader.setSilent();
        reader.sendInterrupt(Command::HeartbeatInterrupt);
        host.handler().setTimeOut(ShortTimeOutMs);
        QCOMPARE(host.ask(Command::SetAttenuation, "0005"), "none");
        QTRY_COMPARE(reader.count(Command::SetAttenuation), 1);

        reader.setSilent(false);
        host.handler().setTimeOut(SimulatorHost::PatienceMs);
        host.catchUp();
        QCOMPARE(host.heartbeats, 0);
        QCOMPARE(reader.settings().attenuation, 0);

        const QList<LoggedCommand> log = reader.log();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0].payload, hexBytes("0005"));
        QVERIFY(!log[0].status);
        QVERIFY(log[1].status == Status::Ok);
    }

    void logsTheTimeOfEachRequest()
    {
        SimulatedReader reader(passiveReader().withFault(CommandFault::on(Command::GetSystem).answerLate(60)));
        SimulatorHost host(reader);
        host.ask(Command::GetSystem);
        QCOMPARE(host.ask(Command{0x7777}), "10");
        QVERIFY(reader.log()[1].timeMs - reader.log()[0].timeMs >= 55);
    }
};

VESMIRA_TEST(SimulatorFaultTest)
#include "SimulatorFaultTest.moc"
