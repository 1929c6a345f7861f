/*
 * Exercises the button that starts and stops a run, and the throttle that limits redraws during
 * one. A click asks for a start, the owner's handler calls begin, works while keepRunning holds
 * and calls end. Between a stop request and end the run still counts as running, so inputs stay
 * locked and clicks start nothing. The throttle gathers requests and draws the newest state later,
 * or at once on flush.
 */
#include "RunControl.h"
#include "ButtonIcons.h"
#include "ModalScript.h"
#include "RedrawThrottle.h"
#include "TestRunner.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

class RunControlTest : public QObject
{
    Q_OBJECT

private slots:
    void loopingRunLocksTheDialogUntilItHasEnded()
    {
        QDialog dialog;
        QPushButton button(&dialog);
        button.setObjectName("startButton");
        QLineEdit input(&dialog), gated(&dialog);
        // Disabled before the run, so it must still be disabled afterwards: the end restores the
        // earlier state and does not simply enable the inputs.
        gated.setEnabled(false);
        auto* run = new RunControl(&button);
        run->setInputs({&input, &gated});
        run->guardWindow(&dialog);
        int runs = 0;
        const auto loop = [&] {
            // Refuses while a run is active. A second queued start would arrive inside
            // processEvents below and must leave without counting.
            if (!run->begin())
                return;
            ++runs;
            while (run->keepRunning())
                QCoreApplication::processEvents();
            run->end();
        };
        // Queued, so that the click returns before the loop starts. A direct call would hold the
        // driver inside its first click until the run is over.
        connect(run, &RunControl::startRequested, &dialog, loop, Qt::QueuedConnection);
        const QSignalSpy finished(run, &RunControl::finished);

        driveExec(dialog, [&](WindowDriver& window) {
            QString captionInRun;
            bool lockedInRun = false;
            window.when([&] { return run->isRunning(); },
                        [&] {
                            captionInRun = button.text();
                            // Asks for the stop, but the loop is still on the stack below this
                            // callback, so Escape and close meet a run that has not ended and must
                            // be ignored.
                            window.click("startButton");
                            window.pressEscape();
                            window.close();
                            lockedInRun = !input.isEnabled();
                        });
            window.click("startButton");
            // Clicked before the queued loop has run: this must neither start a second run nor
            // stop the first.
            window.click("startButton");
            QTRY_COMPARE(finished.size(), 1);

            QCOMPARE(runs, 1);
            QCOMPARE(captionInRun, "Stop");
            QVERIFY(lockedInRun && window.isOpen());
            QCOMPARE(button.text(), "Start");
            QVERIFY(input.isEnabled() && !gated.isEnabled());
            window.pressEscape();
            QVERIFY(!window.isOpen());
        });
    }

    // A run that stops between its steps reads "Stop" until it has ended; any other shows its idle
    // caption at once. The button stays enabled, and neither starts a second run before the first
    // has ended.
    void theButtonStartsNothingWhileARunStops_data()
    {
        QTest::addColumn<bool>("idleCaptionAtStop");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("icon");
        QTest::newRow("stops between steps") << false << "Stop Inventory"
                                             << "stop";
        QTest::newRow("stops at once") << true << "Start Inventory"
                                       << "start";
    }

    void theButtonStartsNothingWhileARunStops()
    {
        QFETCH(bool, idleCaptionAtStop);
        QFETCH(QString, caption);
        QFETCH(QString, icon);
        const QPushButton stopFace(QIcon(QkivGlobal::getButtonIconResourcePath("stop")), {});
        QCOMPARE(shownRunIcon(stopFace), "stop"); // told apart from the start icon
        QPushButton button;
        auto* run = new RunControl(&button);
        run->setCaptions("Start Inventory", "Stop Inventory");
        run->setIdleCaptionAtStop(idleCaptionAtStop);
        int startRequests = 0;
        int stopRequests = 0;
        connect(run, &RunControl::startRequested, this, [&] { ++startRequests; });
        connect(run, &RunControl::stopRequested, this, [&] { ++stopRequests; });
        QVERIFY(run->begin());
        QCOMPARE(button.text(), "Stop Inventory");
        button.click();
        QCOMPARE(button.text(), caption);
        QCOMPARE(shownRunIcon(button), icon);
        QVERIFY(button.isEnabled());
        // The stop is already under way, so this click counts neither as a stop nor as a start;
        // the counters below show 1 and 0.
        button.click();
        QVERIFY(run->isRunning());
        QCOMPARE(button.text(), caption);
        run->end();
        QCOMPARE(button.text(), "Start Inventory");
        QCOMPARE(shownRunIcon(button), "start");
        QVERIFY(button.isEnabled());
        QCOMPARE(startRequests, 0);
        QCOMPARE(stopRequests, 1);
        // The handler just counts, so this click begins no run and begin below succeeds.
        button.click();
        QCOMPARE(startRequests, 1);

        QVERIFY(run->begin());
        // The end of a run must not enable a button that its owner has disabled meanwhile.
        button.setEnabled(false); // by its owner, who also enables it again
        run->requestStop();
        run->end();
        QVERIFY(!button.isEnabled());
    }

    void throttleBoundsTheRedrawsAndDrawsTheLastSample()
    {
        int sample = 0;
        QList<int> drawn;
        RedrawThrottle throttle([&] { drawn.append(sample); });
        QElapsedTimer clock;
        clock.start();
        while (drawn.size() < 3) {
            QCoreApplication::processEvents();
            ++sample;
            throttle.request();
        }
        // The first draw waits for an interval too, so three draws take three. One millisecond
        // less is allowed for each: an interval of 40 would need at least 117.
        QVERIFY(clock.elapsed() >= 3 * (RedrawThrottle::IntervalMs - 1));
        // The loop's last pass raised the sample after the third draw, so this holds only if the
        // pending request is drawn without another one.
        QTRY_COMPARE(drawn.last(), sample);

        drawn.clear();
        throttle.request();
        throttle.flush();
        // Nothing is pending any more, so the second flush draws nothing.
        throttle.flush();
        QCOMPARE(drawn.size(), 1);
    }
};

VESMIRA_TEST(RunControlTest)
#include "RunControlTest.moc"
