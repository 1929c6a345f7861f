/*
 * Tests the temperature plot on its own and then the two dialogs that measure with EM4325 and
 * SL900A tags. The chip models are loaded with a list of values, and the dialog's messages show
 * which of them were read and how they were converted. In both dialogs readButton starts and stops
 * a measurement, so the order of the clicks matters.
 */
#include "CGen2AmsSL900aDialog.h"
#include "CGen2EM4325Dialog.h"
#include "ChipTestSupport.h"
#include "Em4325Chip.h"
#include "Sl900aChip.h"
#include "TemperaturePlot.h"
#include "TestRunner.h"

#include <qwt_plot_curve.h>

using namespace Sim;

class TemperatureTest : public QObject
{
    Q_OBJECT

private slots:
    void theAxesFollowTheLast49Readings()
    {
        TemperaturePlot plot;
        const auto* curve = static_cast<QwtPlotCurve*>(plot.itemList(QwtPlotItem::Rtti_PlotCurve).first());
        // Gives the range an axis shows at the moment of the call, so it can be polled while the
        // plot catches up with its data.
        const auto axis = [&](int id) { return plot.axisScaleDiv(id).interval(); };
        plot.addReading(-5);
        // Together with the -5 this makes 49 readings, the most the plot keeps. The y axis covers
        // at least 0 to 50 and is widened downwards to -5.
        for (int sample = 1; sample < 49; ++sample)
            plot.addReading(20);
        QTRY_COMPARE(axis(QwtPlot::yLeft), QwtInterval(-5, 50));
        QCOMPARE(axis(QwtPlot::xBottom), QwtInterval(0, 50));

        // The 50th reading pushes out the -5, so the lower end returns to 0 while 60 raises the
        // upper one. The readings left are numbers 1 to 49.
        plot.addReading(60);
        QTRY_COMPARE(axis(QwtPlot::yLeft), QwtInterval(0, 60));
        QCOMPARE(axis(QwtPlot::xBottom), QwtInterval(1, 49));
        QCOMPARE(curve->dataSize(), 49U);

        // Clearing must empty the existing curve and not replace it, as the pointer from above is
        // used again. Numbering restarts too, so the next reading lies at x = 0.
        plot.clearData();
        plot.addReading(7);
        QTRY_COMPARE(curve->dataSize(), 1U);
        QCOMPARE(curve->sample(0), QPointF(0, 7));
    }

    void lastSampleRepeatsTheValue()
    {
        Bench bench(passiveReader().withTag(em4325Tag().withChip<Em4325Chip>([](Em4325Chip& chip) {
            // The first value is below zero with a whole part of 0, so a sign taken from the whole
            // part would be lost in the text.
            chip.temperatures = {-0.25, 30};
        })));
        CGen2EM4325Dialog dialog;
        driveForTag(dialog, bench, [&](WindowDriver& window) {
            window.select("sampleSettingsComboBox", "Last Sample");
            window.click("readButton");
            // Seeing the first value more than once proves that readings went on without taking a
            // new sample. The 30 appears after the switch to "New Sample".
            QTRY_VERIFY(window.pane().count("Got temperature: -0.25°C after ") > 1);
            QVERIFY(!window.pane().contains("30°C"));
            window.click("readButton");
            QVERIFY(!bench.device().antennaPower());
            window.select("sampleSettingsComboBox", "New Sample");
            window.click("readButton");
            QTRY_VERIFY(window.pane().contains("30°C"));
            window.close();
            QVERIFY(!bench.device().antennaPower());
        });
    }

    void convertsTheSl900aValueAndOutlastsItsReader()
    {
        Bench bench(passiveReader().withTag(sl900aTag().withChip<Sl900aChip>([](Sl900aChip& chip) {
            // Both values lie on one line: 600 * 0.18 - 89.3 = 18.7, and 0 gives -89.3.
            chip.sensorValues = {600, 0};
        })));
        CGen2AmsSL900aDialog dialog;
        const int result = driveForTag(dialog, bench, [&](WindowDriver& window) {
            QVERIFY(!window.isVisible("sampleSettingsComboBox"));
            window.click("readButton");
            QTRY_VERIFY(window.pane().contains(" -89.3°C"));
            QVERIFY(window.pane().startsWith("Got temperature: 18.7°C"));

            QVERIFY(bench.unplug());
            QTRY_VERIFY(window.pane().endsWith("Could not get handle from tag"));
            QCOMPARE(window.paneState(), StatusPane::Error);
            window.click("readButton");
            QVERIFY(window.isEnabled("settingsGroupBox"));
            // Starts once more with the reader gone, so that OK also has to end such a run.
            window.click("readButton");
            window.click("okButton");
        });
        QCOMPARE(result, QDialog::Accepted);
    }

    void anIncompletePasswordSendsNothing()
    {
        Bench bench(passiveReader().withTag(em4325Tag()));
        CGen2EM4325Dialog dialog;
        driveForTag(dialog, bench, [&](WindowDriver& window) {
            window.type("accessPasswordEdit", "12");
            window.click("readButton");
            QCOMPARE(window.pane(), "Password is not valid");
            QCOMPARE(window.text("readButton"), "Start");
        });
        // The log covers the whole time the dialog was open, so opening it must not send anything
        // either.
        QVERIFY(bench.device().commands().isEmpty());
    }
};

VESMIRA_TEST(TemperatureTest)
#include "TemperatureTest.moc"
