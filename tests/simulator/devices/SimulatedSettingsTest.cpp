/*
 * Sends commands to simulated readers and compares the replies, to check what a reader keeps,
 * gives back or refuses. A SimulatorHost is built on a reader and asks it with hexadecimal
 * arguments; the reply is text, either "OK" with the data bytes or the bare status code of a
 * refusal. The state lives in the reader, so a test can drop its host, reboot the reader and look
 * again through a new host. Functions ending in _data fill the table that Qt Test feeds row by row
 * to the function of the same name without that ending.
 */
#include "SimulatorHost.h"
#include "TestRunner.h"

using namespace Sim;

class SimulatedSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    // Attenuation 5 is saved and 9 is set afterwards, so reading 5 after the reboot proves that
    // the stored copy was loaded. The name and parameter FF02 are also set after the save, yet
    // they outlive both the reboot and the return to factory settings.
    void keepsCurrentStoredAndFactorySettingsApart()
    {
        SimulatedReader reader;
        {
            // The block ends this host before the reader reboots; a second one connects
            // afterwards.
            SimulatorHost host(reader);
            host.ask(Command::SetAttenuation, "0005");
            host.ask(Command::SaveSettings);
            host.ask(Command::SetAttenuation, "0009");
            host.ask(Command::SetParameter, "0002 01 00");
            host.ask(Command::SetParameter, "FF02 03 FFFFFE");
            host.ask(Command::SetName, "01 41");
            host.ask(Command::SetHeartbeat, "01 03E8");
            host.ask(Command::ActivateNotification, "01");
            host.ask(Command::StartInventory);
        }
        reader.reboot();
        // Heartbeat and notifications belong to the running session: a reboot ends them, as it
        // ends the inventory.
        QCOMPARE(reader.heartbeatMs(), 0);
        QVERIFY(!reader.isNotificationActive(Kiv::Notification::Frequency));

        SimulatorHost host(reader);
        QCOMPARE(host.ask(Command::GetState), "OK 00");
        // The first word is the highest attenuation, 0x13 or 19, and the second is the current
        // one.
        QCOMPARE(host.ask(Command::GetAttenuation), "OK 00-13-00-05");
        // It was set to 00 after the save, so the reboot has undone that.
        QCOMPARE(host.ask(Command::GetParameter, "0002"), "OK 00-02-01-01");

        // The reboot left the heartbeat at 0, so it is switched on again to give the factory reset
        // something to stop.
        host.ask(Command::SetHeartbeat, "01 03E8");
        QCOMPARE(host.ask(Command::RestoreFactorySettings), "OK");
        QCOMPARE(reader.heartbeatMs(), 0);
        QCOMPARE(reader.settings().attenuation, 0);
        QCOMPARE(reader.storedSettings().attenuation, 0);
        QCOMPARE(host.ask(Command::GetParameter, "FF02"), "OK FF-02-03-FF-FF-FE");
        QCOMPARE(host.ask(Command::GetName), "OK 01-41");
    }

    void givesBackWhatItTook_data()
    {
        QTest::addColumn<quint16>("setter"); // its getter has the code before it
        QTest::addColumn<QByteArray>("good");
        QTest::addColumn<QByteArray>("bad");
        QTest::addColumn<QString>("reply");
        const auto row = [](const char* name, Command setter, const char* good, const char* bad, const char* reply) {
            QTest::newRow(name) << quint16(setter) << QByteArray(good) << QByteArray(bad) << reply;
        };
        // The limit itself, 0x13, is taken and one more is refused.
        row("attenuation", Command::SetAttenuation, "0013", "0014", "OK 00-13-00-13");
        // The bad request announces two frequencies and carries one.
        row("frequencies", Command::SetFrequencies, "01 01 0DF638", "00 02 0D35A4", "OK 01-32-01-0D-F6-38");
        // The values are signed 16-bit numbers: FFC9 is -55, and the reply puts -90 and -40 before
        // it.
        row("sensitivity", Command::SetSensitivity, "FFC9", "FF", "OK FF-A6-FF-D8-FF-C9");
        row("listen", Command::SetListenBeforeTalk, "0001 0002 0003 FFB0", "0009", "OK 00-01-00-02-00-03-FF-B0");
        // Antenna 3 is refused because the reader of this test has two.
        row("sequence", Command::SetAntennaSequence, "01 02 00000064", "01 03 00000064", "OK 01-02-00-00-00-64");
        // The first byte is the length: 2 fits the two bytes that follow, 3 does not.
        row("location", Command::SetLocation, "02 4849", "03 4849", "OK 02-48-49");
    }

    void givesBackWhatItTook()
    {
        QFETCH(quint16, setter);
        QFETCH(QByteArray, good);
        QFETCH(QByteArray, bad);
        QFETCH(QString, reply);
        SimulatedReader reader(passiveReader().withAntennas(2));
        SimulatorHost host(reader);
        QVERIFY(host.ask(Command(setter), good).startsWith("OK"));
        // The refused value goes in after the good one, so the getter below also shows that a
        // refusal leaves the setting unchanged.
        QCOMPARE(host.ask(Command(setter), bad), "11");
        QCOMPARE(host.ask(Command(setter - 1)), reply);
    }

    // Each row names the first revision that takes the request. A refusal is 12 where the
    // parameter itself is unknown, but 11 for "send and stop", where the parameter is known and
    // the value is not.
    void refusesWhatIsNewerThanItsFirmware_data()
    {
        QTest::addColumn<int>("since");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("coding") << 32 << QByteArray("0021 01 02") << "12";
        QTest::newRow("frequency") << 265 << QByteArray("0005 01 01") << "12";
        QTest::newRow("send and stop") << 281 << QByteArray("0003 01 02") << "11";
        QTest::newRow("mask") << 518 << QByteArray("002A 08 01 00000020 09 AB80") << "12";
        QTest::newRow("RN16") << 545 << QByteArray("002E 01 01") << "12";
    }

    void refusesWhatIsNewerThanItsFirmware()
    {
        QFETCH(int, since);
        QFETCH(QByteArray, request);
        QFETCH(QString, refusal);
        // The bits of 0x00078000 lie above the part of the revision that counts. For 32 this gives
        // 0x0007801F, a larger number than 32 as a whole, and still the reader must act as the
        // older one.
        SimulatedReader older(passiveReader().withSoftwareRevision(0x00078000 | (since - 1)));
        SimulatedReader newer(passiveReader().withSoftwareRevision(since));
        QCOMPARE(SimulatorHost(older).ask(Command::SetParameter, request), refusal);
        QCOMPARE(SimulatorHost(newer).ask(Command::SetParameter, request), "OK");
    }

    void answersForWhatItsFirmwareLacks_data()
    {
        QTest::addColumn<int>("kernel");
        QTest::addColumn<quint16>("command");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("reply");
        const auto row = [](const char* name, int kernel, Command command, const char* request, const char* reply) {
            QTest::newRow(name) << kernel << quint16(command) << QByteArray(request) << QString(reply);
        };
        row("antenna changed before 0218", 0x0217, Command::ActivateNotification, "04", "11");
        row("reflected power error before 0218", 0x0217, Command::ActivateNotification, "06", "11");
        row("deactivating one before 0218", 0x0217, Command::DeactivateNotification, "04", "11");
        // Shows that the refusals concern single notifications: the same firmware takes 05.
        row("reflected power before 0218", 0x0217, Command::ActivateNotification, "05", "OK");
        row("antenna changed from 0218", 0x0218, Command::ActivateNotification, "04", "OK");
        row("reflected power error from 0218", 0x0218, Command::ActivateNotification, "06", "OK");
        // A parameter that the firmware lacks is unknown to a write too, though it was read only.
        row("reading the legacy dump from 0108", 0x0108, Command::GetParameter, "0040", "12");
        row("writing the legacy dump from 0108", 0x0108, Command::SetParameter, "0040 01 00", "12");
        // The empty value still gives 12, so whether the parameter exists is decided before its
        // size.
        row("writing it empty from 0108", 0x0230, Command::SetParameter, "0040 00", "12");
        // Here the parameter still exists, so the write fails with 13 for being read-only.
        row("writing the legacy dump before 0108", 0x0107, Command::SetParameter, "0040 01 00", "13");
        row("writing the register dump from 0108", 0x0108, Command::SetParameter, "FF00 01 00", "13");
    }

    void answersForWhatItsFirmwareLacks()
    {
        QFETCH(int, kernel);
        QFETCH(quint16, command);
        QFETCH(QByteArray, request);
        QFETCH(QString, reply);
        SimulatedReader reader(passiveReader().withSoftwareRevision(0x00010000 | kernel));
        QCOMPARE(SimulatorHost(reader).ask(Command(command), request), reply);
    }

    // Firmware 0217 refuses to activate 04 and 06 but takes 02, so the scan may report 2 and
    // nothing else.
    void sendsNoNotificationThatItsFirmwareLacks()
    {
        SimulatedReader reader(passiveReader().withAntennas(2).withTag(plainTag()).withSoftwareRevision(0x00010217));
        SimulatorHost host(reader);
        for (const char* id : {"04", "06", "02"})
            host.ask(Command::ActivateNotification, id);
        host.scan(4);
        // std::all_of is true for an empty list, so the check below would prove nothing without
        // this one.
        QVERIFY(!host.notifications.isEmpty());
        QVERIFY2(std::all_of(host.notifications.cbegin(), host.notifications.cend(),
                             [](const QString& notification) { return notification == "2"; }),
                 qPrintable(host.notifications.join(", ")));
    }

    void eachFamilyHasItsOwnParameters()
    {
        SimulatedReader reader(activeReader());
        SimulatorHost host(reader);
        QCOMPARE(host.ask(Command::SetParameter, "0030 02 0102"), "OK");
        QCOMPARE(host.ask(Command::SetParameter, "0030 01 07"), "11");
        // The second write was one byte long and refused, so the two bytes of the first are still
        // there.
        QCOMPARE(host.ask(Command::GetParameter, "0030"), "OK 00-30-02-01-02");
        // A passive reader knows parameter 0020; the active family does not.
        QCOMPARE(host.ask(Command::GetParameter, "0020"), "12");
    }

    void theBootloaderOnlyIdentifiesItself()
    {
        SimulatedReader reader;
        // Takes the total number of restarts expected so far, not an increase. The command is
        // posted without waiting for its reply, and the restart count tells when the switch has
        // happened.
        const auto switchSystem = [&](int restarts) {
            SimulatorHost(reader).handler().post(Command::SwitchSystem);
            QTRY_COMPARE(reader.restartCount(), restarts);
        };
        switchSystem(1);
        SimulatorHost host(reader);
        QCOMPARE(host.ask(Command::GetSystem), "OK 00");
        // Status 10 is the answer to an unknown command: the bootloader does not know these two.
        QCOMPARE(host.ask(Command::SetHeartbeat, "01 03E8"), "10");
        QCOMPARE(host.ask(Command::SetName, "00"), "10");
        switchSystem(2);
        QCOMPARE(SimulatorHost(reader).ask(Command::GetSystem), "OK 01");

        // With no firmware revision there is nothing to start, so a reboot ends in the bootloader
        // again.
        SimulatedReader blank(passiveReader().inBootloader().withSoftwareRevision(QkivGlobal::NoRevision));
        blank.reboot();
        QCOMPARE(SimulatorHost(blank).ask(Command::GetSystem), "OK 00");
    }

    void outputsFollowTheHostAndInputsTheWorld()
    {
        // The masks are the existing pins, those that can be outputs and those that can be inputs.
        SimulatedReader reader(passiveReader().withGpio(0x0F, 0x07, 0x0E));
        SimulatorHost host(reader);
        QSignalSpy changes(&host.handler(), &QkivProtocolHandlerKIV::gpioChanged);
        QCOMPARE(host.ask(Command::GetGpioCaps), "OK 00-00-00-0F-00-00-00-07-00-00-00-0E");
        // 0x0B asks for pins 0, 1 and 3 as outputs. Pin 3 cannot be one, so 0x0B & 0x07 leaves
        // 0x03.
        host.ask(Command::SetGpioDirection, "0000000B");
        QCOMPARE(host.ask(Command::GetGpioDirection), "OK 00-00-00-03");
        host.ask(Command::SetGpio, "0000000F");
        host.ask(Command::ClearGpio, "00000001");
        reader.setGpioInputs(0x09);
        // Setting 0x0F reaches the outputs 0 and 1 only, and clearing pin 0 leaves 0x02. Of the
        // outside level 0x09, pin 0 is an output and ignored, while pin 3 adds 0x08, which makes
        // 0x0A.
        QCOMPARE(host.ask(Command::GetGpio), "OK 00-00-00-0A");
        // One change each for the set, the clear and the new input level; they arrive through the
        // event loop, hence the wait.
        QTRY_COMPARE(changes.size(), 3);
        QCOMPARE(changes.last().first().toUInt(), 0x0Au);
    }
};

VESMIRA_TEST(SimulatedSettingsTest)
#include "SimulatedSettingsTest.moc"
