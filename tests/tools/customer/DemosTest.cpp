/*
 * Runs two demo dialogs from their menu entries against a simulated reader and checks one plot
 * widget on its own. In the dialog tests a ToolDesk attaches the reader, waits for a tag to be
 * shown and starts the tool; a script then clicks through the window and compares what it shows
 * with the state held by the simulated device. Polling and live data arrive through the event
 * loop, so results that depend on them are awaited with QTRY macros, while direct effects of a
 * click are checked at once.
 */
#include "BridgeApplication.h"
#include "G2iL_LED_Demo.h"
#include "GlavinToy_Demo.h"
#include "NxpChip.h"
#include "TestRunner.h"
#include "ToolDesk.h"
#include "ToyPlot.h"

#include <QTableWidget>

#include <qwt_plot_curve.h>

using namespace Sim;

namespace {

constexpr quint8 BridgeApplicationId = 0x12;
constexpr char ToyDemo[] = "Glavin UART-Bridge Demo";

// The user memory starts with two big-endian counters: 0102 is 258 for the motor and 00FF is 255
// for the chain. The closing 0707 belongs to neither and shows whether clearing stops after four
// bytes.
ReaderSpec toy()
{
    return passiveReader()
        .withApplication(BridgeApplicationId)
        .withSoftwareRevision(0x00070230)
        .withTag(plainTag().withMemory(Bank::User, hexBytes("010200FF0707")));
}

} // namespace

class DemosTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { grantPermissions({Permissions::TOOL_GLAVIN_TOY_DEMO}); }

    void ledDemoSwitchesOneTagAndGraysAnAbsentOne()
    {
        ToolDesk desk(passiveReader().withTags(manyTags(2, nxpTag(0x0040).withAccessPassword(hexBytes("11223344")))),
                      1);
        const auto word = [&](int tag) { return desk.device.tag(tag).chip<NxpChip>().configWord; };
        const QString first = "switch " + desk.device.tag(0).idText();
        const QString second = "switch " + desk.device.tag(1).idText();
        ModalAnswers modals;

        const auto select = [&](WindowDriver& selection) {
            // The box is announced before the click because it opens during it. Four digits are
            // refused and the dialog stays open, so the same script can go on to type all eight.
            modals.expectBox();
            selection.type("accessPasswordEdit", "1122");
            selection.click("startButton");
            QCOMPARE(modals.last().text, "The current password is not a valid!");
            selection.type("accessPasswordEdit", "11223344");
            selection.setChecked("permanentActiveFieldBox");
            selection.click("startButton");
        };
        const auto script = [&](WindowDriver& window) {
            QVERIFY(!window.isEnabled(first));
            window.click("startButton");
            QVERIFY(desk.device.antennaPower());
            QTRY_VERIFY(window.isEnabled(first) && window.isEnabled(second));
            // Switching sets the bit 0x0020: 0x0040 becomes 0x0060 in the clicked tag, and the
            // other tag must keep its word.
            window.click(second);
            QCOMPARE(window.pane(), "-- Read Control Word 0060 - OK --");
            QCOMPARE(window.text(second), "Clear");
            QCOMPARE(word(0), 0x0040);
            QCOMPARE(word(1), 0x0060);
            QVERIFY(desk.device.payloads(Command::WriteTag).first().contains(hexBytes("11223344")));

            desk.device.setTagPresent(false, 0);
            QTRY_VERIFY(!window.isEnabled(first));
            QVERIFY(window.isEnabled(second));
            window.saveScreenshot("polling");
            // The button of the absent tag is disabled, so the double click signal is emitted
            // directly to reach the write by another way and see it fail.
            emit window.find<QTableWidget>("tagTableWidget")->cellDoubleClicked(0, 0);
            QVERIFY(window.pane().startsWith("-- Could not set Control Word - ERROR"));
            window.click("closeButton");
        };
        desk.run<G2iL_LED_Demo>("G2iL LED Demo", script, select);
        QVERIFY(!desk.device.antennaPower());
    }

    void ledDemoConfigureStopsThePollAndACancelKeepsTheTags()
    {
        ToolDesk desk(passiveReader().withTags(manyTags(2, nxpTag(0x0040))), 1);
        const QString second = "switch " + desk.device.tag(1).idText();
        const auto select = [&](WindowDriver& selection) {
            selection.setChecked("permanentActiveFieldBox");
            selection.click("startButton");
        };
        desk.run<G2iL_LED_Demo>(
            "G2iL LED Demo",
            [&](WindowDriver& window) {
                window.click("startButton");
                QTRY_VERIFY(window.isEnabled(second));

                // Opening the configuration ends the poll even if the selection is then closed
                // without a start. The rows stay, and a tag can still be switched although the
                // poll has stopped.
                ToolDesk::cancelConfigure(window);
                QCOMPARE(window.text("startButton"), "Start");
                QVERIFY(!desk.device.antennaPower());

                QCOMPARE(window.find<QTableWidget>("tagTableWidget")->rowCount(), 2);
                window.click(second);
                QCOMPARE(desk.device.tag(1).chip<NxpChip>().configWord, 0x0060);
            },
            select);
    }

    void toyFollowsTheLastByteOfEachChunk()
    {
        ToolDesk desk(toy());
        const auto stream = [&](const QByteArrayList& chunks) {
            desk.device.with<BridgeApplication>([&](BridgeApplication& bridge) { bridge.stream = chunks; });
        };
        desk.run<GlavinToy_Demo>(ToyDemo, [&](WindowDriver& window) {
            ModalAnswers modals;
            modals.expectBox();
            desk.device.answerOnce(Command::Application, Status::Refused);
            window.click("startButton");
            QCOMPARE(modals.last().text, "Could not start I²C exchange.");

            window.click("startButton");
            // Only the last byte counts: a high nibble of A means motor on, a low nibble of 5
            // chain on. A55A ends in 5A and gives both off, although its first byte would give
            // both on. Neighbouring rows differ in their text, so a wait can't be met by the line
            // of the row before.
            const std::pair<const char*, const char*> states[] = {{"A55A", "Motor: OFF Chain: OFF"},
                                                                  {"A0", "Motor: ON Chain: OFF"},
                                                                  {"05", "Motor: OFF Chain: ON"},
                                                                  {"00A5", "Motor: ON Chain: ON"}};
            for (const auto& [chunk, line] : states) {
                stream({hexBytes(chunk)});
                QTRY_VERIFY(window.pane().endsWith(line));
            }
            QTRY_VERIFY(window.isEnabled("bodyLabel"));
            window.saveScreenshot("live");
            // Without data the picture is greyed, but the analysis itself goes on, as the button's
            // text shows.
            stream({});
            QTRY_VERIFY(!window.isEnabled("bodyLabel"));
            QCOMPARE(window.text("startButton"), "Stop Live Analysis");

            ToolDesk::cancelConfigure(window);
            QCOMPARE(window.text("startButton"), "Start Live Analysis");
            QVERIFY(!desk.device.with<BridgeApplication>(&BridgeApplication::isExchanging));
            window.click("startButton");
            QVERIFY(desk.device.with<BridgeApplication>(&BridgeApplication::isExchanging));
            window.click("startButton");
            QVERIFY(!desk.device.with<BridgeApplication>(&BridgeApplication::isExchanging));
            modals.expectBox();
            desk.device.dropLink();
            QTRY_VERIFY(!window.isOpen());
            QTRY_VERIFY(modals.allAnswered());
            QVERIFY(modals.last().text.contains("was lost.\nEnded with it: " + window.window()->windowTitle()));
        });
    }

    void toyReadsAndClearsItsUsage()
    {
        ToolDesk desk(toy());
        desk.run<GlavinToy_Demo>(ToyDemo, [&](WindowDriver& window) {
            window.click("readUsagePushButton");
            QCOMPARE(window.text("motorLineEdit"), "258 times");
            QCOMPARE(window.text("chainLineEdit"), "255 times");

            // A reply of two bytes can't hold both counters. The field must then be emptied, not
            // left at the 258 of the read before.
            desk.device.answerOnce(Command::ReadTag, QkivByteWriter().u16(1));
            window.click("readUsagePushButton");
            QCOMPARE(window.text("motorLineEdit"), "");
            QCOMPARE(window.paneState(), StatusPane::Error);

            window.click("clearUsagePushButton");
            QCOMPARE(desk.device.tag().memory(Bank::User), hexBytes("000000000707"));
            QCOMPARE(window.text("chainLineEdit"), "0 times");
        });
    }

    void toyPlotSlidesWithTheData()
    {
        ToyPlot plot(nullptr);
        for (int second = 0; second <= 25; ++second)
            plot.addSample(second * 1000, false, true);
        plot.updatePlot();
        // Samples come at 0 to 25000 ms and the axis spans the last 20000. The oldest point kept
        // is the one at 4000, one sample left of the edge at 5000, so the curve crosses that edge;
        // the points before it are dropped.
        QCOMPARE(plot.axisInterval(QwtPlot::xBottom), QwtInterval(5000, 25000));
        const auto* chain = static_cast<QwtPlotCurve*>(plot.itemList(QwtPlotItem::Rtti_PlotCurve).last());
        QCOMPARE(chain->sample(0), QPointF(4000, 3));
    }
};

VESMIRA_TEST(DemosTest)
#include "DemosTest.moc"
