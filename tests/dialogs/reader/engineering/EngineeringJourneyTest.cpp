/*
 * Takes the whole way a user goes: from the reader's menu into the engineering dialog, and from
 * the main window's action to the debug table. The first test changes the device through the
 * dialog and checks that closing it restores what was there before. The second moves one reader
 * across the channels around another and compares the verdict after each move, then drops a link
 * and closes the window.
 */
#include "CKivVornEngineeringDialog.h"
#include "GrantPermissions.h"
#include "ModalScript.h"
#include "Program.h"
#include "Reader.h"
#include "TestRunner.h"

#include <QTableView>

using namespace Sim;

namespace {

void transmit(Reader* reader, uint frequencyKHz)
{
    reader->readerInterface()->setFrequency(0, {frequencyKHz});
    reader->readerInterface()->setAntennaPower(true);
}

// Column 0 is left out. A reader that has reported nothing has three empty cells here, which gives
// "||".
QString rowText(const QAbstractItemModel* table, int row)
{
    QStringList cells;
    for (int column = 1; column < table->columnCount(); ++column)
        cells << table->index(row, column).data().toString();
    return cells.join('|');
}

} // namespace

/// The engineering dialog and the debug window as a user reaches them from the main window.
class EngineeringJourneyTest : public QObject
{
    Q_OBJECT

private slots:
    void sendsACarrierAndPutsTheReaderBack()
    {
        SimulatedReader device(passiveReader().withName("Dock").withAntennas(2).withSettings(
            [](DeviceSettings& settings) { settings.attenuation = 5; }));
        // A copy taken before the dialog opens, since the carrier replaces the device's list with
        // a single channel.
        const QList<quint32> channels = device.settings().frequencies;
        Program program;
        program.attach(device);
        grantPermissions({Permissions::READER_HIDDEN_SETTINGS, Permissions::READER_LAB_FUNCTIONS});

        const auto open = [&] { program.chooseFromMenu("Dock", "Engineering Mode"); };
        driveDialog<CKivVornEngineeringDialog>(open, [&](WindowDriver& window) {
            // Opening the dialog alone has already moved the attenuation from 5 to 19.
            QCOMPARE(device.settings().attenuation, 19);
            window.select("antennaComboBox", "Antenna #2");
            window.setValue("waveAttenuationSlider", 10);
            window.setValue("waveFrequencySpinBox", 867.5);
            window.click("waveAntennaPowerButton");
            QVERIFY(device.antennaPower());
            QCOMPARE(device.workingAntenna(), 2);
            QCOMPARE(device.settings().attenuation, 10);
            QCOMPARE(device.settings().frequencyMode, 0);
            QCOMPARE(device.settings().frequencies, {867500});

            window.showTab("Hidden Settings");
            window.setValue("freqOffsetBox", 120);
            window.click("freqOffsetButton");
            // 120 is 0x78, sent as three bytes. Comparing the whole list also shows that it was
            // written once.
            QCOMPARE(device.parameterWrites(Kiv::VornParameter::FrequencyOffset), {hexBytes("000078")});
            window.click("okButton");
        });
        // Jobs still waiting are run first, so that the device is compared after the restore.
        program.finishJobs();
        QVERIFY(!device.antennaPower());
        QCOMPARE(device.settings().attenuation, 5);
        QCOMPARE(device.settings().frequencies, channels);
    }

    void debugWindowTellsWhileReadersCollide()
    {
        SimulatedReader first(passiveReader().withSerialNumber(1).withName("Dock"));
        SimulatedReader second(passiveReader().withSerialNumber(2).withName("Gate"));
        SimulatedReader active(activeReader().withSerialNumber(3));
        Program program;
        WindowDriver& ui = program.ui();
        Reader* firstReader = program.attach(first);
        program.attach(active);
        grantPermissions({Permissions::READER_ADVANCED_SETTINGS});
        ui.trigger("actionVORNDebugWindow");
        // Attached after the window was opened, it still has to get a row; the active reader gets
        // none.
        Reader* secondReader = program.attach(second);
        const QAbstractItemModel* table = ui.find<QTableView>("frequencyTableView")->model();
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(rowText(table, 0), "||");

        transmit(firstReader, 866900);
        // At 867400 the two windows only touch.
        for (const uint frequency : {867200, 867500, 866900, 867400, 866500}) {
            transmit(secondReader, frequency);
            QTRY_COMPARE(rowText(table, 1), QString("%1|-83|ON").arg(frequency / 1000.0));
            QTRY_COMPARE(ui.text("collisionLabel"), frequency < 867400 ? "ERROR" : "OK");
        }
        ui.saveScreenshot("collision");
        second.dropLink();
        QTRY_COMPARE(table->rowCount(), 1);
        // Not waited for: the label has to be right as soon as the row is gone.
        QCOMPARE(ui.text("collisionLabel"), "OK");

        // The first pass finds the notifications on and closes the window, the second finds them
        // off and opens it again.
        for (const bool shown : {true, false}) {
            for (const quint8 id : {0, 1, 3, 5})
                QCOMPARE(first.isNotificationActive(id), shown);
            ui.trigger("actionVORNDebugWindow");
        }
    }
};

VESMIRA_TEST(EngineeringJourneyTest)
#include "EngineeringJourneyTest.moc"
