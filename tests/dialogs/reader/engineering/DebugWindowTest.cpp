/*
 * Runs the main window against simulated passive readers and checks the verdict on whether their
 * fields disturb each other. A DebugBench builds the devices, attaches them to the program and
 * opens the debug dock; a test then lets readers transmit and reads the table rows and the
 * collision label. Notifications arrive with a delay, so results that depend on them are waited
 * for with QTRY_COMPARE, the row before the label.
 */
#include "GrantPermissions.h"
#include "Program.h"
#include "QkivBytes.h"
#include "QkivParameters.h"
#include "Reader.h"
#include "TestRunner.h"
#include "TraceRecorder.h"

#include <QTableView>

using namespace Sim;

namespace {

// FF38 is a signed 16-bit number in hundredths: 65336 - 65536 = -200.
const QByteArray ReflectedPowerRecord = hexBytes("01 FF38"); // antenna 1, -2.00 dBm

/// Readers on the simulator, with the debug dock of the main window shown.
struct DebugBench
{
    explicit DebugBench(int readerCount)
    {
        // Serial numbers count from 1, and the readers are attached in the same order, so
        // devices[i] and readers[i] belong together.
        for (int i = 0; i < readerCount; ++i)
            devices.push_back(std::make_unique<SimulatedReader>(passiveReader().withSerialNumber(i + 1)));
        program = std::make_unique<Program>();
        for (const auto& device : devices)
            readers.append(program->attach(*device));
        program->finishJobs();
        // The permission is granted before the action is triggered, as the dock is opened under
        // it.
        grantPermissions({Permissions::READER_ADVANCED_SETTINGS});
        program->ui().trigger("actionVORNDebugWindow");
    }

    WindowDriver& ui() { return program->ui(); }
    QAbstractItemModel* table() { return ui().find<QTableView>("frequencyTableView")->model(); }
    QString collision() { return ui().text("collisionLabel"); }

    /// What the row shows right of the reader's name.
    QString row(int index)
    {
        QStringList cells;
        for (int column = 1; column < table()->columnCount(); ++column)
            cells << table()->index(index, column).data().toString();
        return cells.join('|');
    }

    /// A reader announces its channel only while its field is on.
    void transmit(int index, uint frequencyKHz, bool staysOn = true)
    {
        QkivReaderInterface* reader = readers[index]->readerInterface();
        reader->setFrequency(0, {frequencyKHz});
        // The field goes on even for a reader that ends up off. Its row then shows the channel
        // together with OFF, which is the case that must not count as a collision.
        reader->setAntennaPower(true);
        if (!staysOn)
            reader->setAntennaPower(false);
    }

    // Members are destroyed in reverse order of declaration, so moving this below the program
    // would leave it with dead devices.
    std::vector<std::unique_ptr<SimulatedReader>> devices; // outlive the program
    std::unique_ptr<Program> program;
    QList<Reader*> readers;
};

} // namespace

/// The debug dock as it judges whether passive readers disturb each other.
class DebugWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void collidesWhenTwoFieldsOverlap_data()
    {
        QTest::addColumn<uint>("first");
        QTest::addColumn<uint>("second");
        QTest::addColumn<bool>("secondOn");
        QTest::addColumn<double>("window");
        QTest::addColumn<QString>("state");
        // The window extends to both sides of a channel. At 0.25 MHz the first field ends at
        // 865.95 and the second begins at 865.85, so they overlap; in the next row the second
        // begins at 866.05 and they don't.
        QTest::newRow("overlapping") << 865700u << 866100u << true << 0.25 << "ERROR";
        QTest::newRow("apart") << 865700u << 866300u << true << 0.25 << "OK";
        QTest::newRow("one channel") << 866900u << 866900u << true << 0.25 << "ERROR";
        // Without a window there is no width left to overlap, yet two readers on the same channel
        // still collide.
        QTest::newRow("one channel, no window") << 866900u << 866900u << true << 0.0 << "ERROR";
        QTest::newRow("next channel, no window") << 866900u << 867000u << true << 0.0 << "OK";
        QTest::newRow("wide window") << 866900u << 868800u << true << 1.0 << "ERROR";
        QTest::newRow("second field off") << 866900u << 866900u << false << 0.25 << "OK";
    }

    void collidesWhenTwoFieldsOverlap()
    {
        QFETCH(uint, first);
        QFETCH(uint, second);
        QFETCH(bool, secondOn);
        QFETCH(double, window);
        QFETCH(QString, state);
        DebugBench bench(2);
        // The window is set before the readers transmit, because a change takes effect with the
        // next notification.
        bench.ui().setValue("collisionWindowSpinBox", window);
        bench.transmit(0, first);
        bench.transmit(1, second, secondOn);
        // The row shows that the second reader's report has arrived. Without this wait the label
        // could match with a verdict from before it.
        QTRY_COMPARE(bench.row(1), QString("%1|-83|%2").arg(second / 1000.0).arg(secondOn ? "ON" : "OFF"));
        QTRY_COMPARE(bench.collision(), state);
    }

    void aNewWindowCountsFromTheNextNotification()
    {
        DebugBench bench(2);
        bench.transmit(0, 866900);
        bench.transmit(1, 867500);
        QTRY_COMPARE(bench.row(1), "867.5|-83|ON");
        QTRY_COMPARE(bench.collision(), "OK");

        // The channels are 0.6 MHz apart: more than twice 0.25, less than twice 0.5. The label
        // still has to say OK until some reader reports again.
        bench.ui().setValue("collisionWindowSpinBox", 0.5);
        QCOMPARE(bench.collision(), "OK");
        bench.devices[1]->sendNotification(Kiv::Notification::ReflectedPower, ReflectedPowerRecord);
        QTRY_COMPARE(bench.collision(), "ERROR");
    }

    void aRefreshAloneLeavesAReaderOutOfTheCheck()
    {
        const TraceRecorder trace;
        DebugBench bench(3);
        bench.devices[2]->sendNotification(Kiv::Notification::ReflectedPower, ReflectedPowerRecord);
        bench.transmit(0, 866900);
        bench.transmit(1, 866900);
        QTRY_COMPARE(bench.collision(), "ERROR");
        QCOMPARE(bench.row(2), "0|0|OFF");

        QStringList listed;
        for (const QString& line : trace.lines()) {
            for (Reader* reader : qAsConst(bench.readers)) {
                // The trailing text after the id keeps one id from matching another that merely
                // begins with it.
                if (line.contains("  Reader " + reader->readerInterface()->readerId() + " on freq "))
                    listed << line.section("  Reader ", 1);
            }
        }
        // An empty list would let the loop below pass without having checked a line.
        QVERIFY(!listed.isEmpty());
        for (const QString& line : qAsConst(listed))
            QVERIFY2(!line.startsWith(bench.readers[2]->readerInterface()->readerId() + " "), qPrintable(line));
    }
};

VESMIRA_TEST(DebugWindowTest)
#include "DebugWindowTest.moc"
