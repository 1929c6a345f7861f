/*
 * Steps a progress dialog by hand or by its own timer and reads the bar back through a
 * WindowDriver. A dialog made with a text and a maximum counts up to that maximum, while a busy
 * one swings to and fro. Showing a dialog again restarts its count but keeps a stop.
 */
#include "QkivProgressDialog.h"
#include "TestRunner.h"
#include "WindowDriver.h"

class ProgressDialogTest : public QObject
{
    Q_OBJECT

    static void step(QkivProgressDialog& dialog, int count)
    {
        for (int i = 0; i < count; ++i)
            dialog.increasePorgressBar();
    }

private slots:
    void stepsStopAtTheMaximumAndRestartWhenShown()
    {
        QkivProgressDialog dialog("Switching to firmware...", 3);
        const WindowDriver window(&dialog);
        dialog.show();
        step(dialog, 4);
        QCOMPARE(window.value("progressBar"), 3);
        QVERIFY(!window.isVisible("stopToolButton"));
        dialog.hide();
        dialog.show();
        QCOMPARE(window.value("progressBar"), 0);
    }

    void busyBarTurnsAtBothEnds()
    {
        QkivProgressDialog dialog(QkivGlobal::ProgressBarBusy);
        const WindowDriver window(&dialog);
        // The values fit steps of 2 between 0 and 100: 50 steps reach 100 and the 51st turns back
        // to 98. Then 49 steps reach 0 and the 50th gives 2.
        step(dialog, 51);
        QCOMPARE(window.value("progressBar"), 98);
        step(dialog, 50);
        QCOMPARE(window.value("progressBar"), 2);
    }

    void onlyAVisibleBusyBarMovesByItself()
    {
        QkivProgressDialog steps("", 100), hidden(QkivGlobal::ProgressBarBusy), busy(QkivGlobal::ProgressBarBusy);
        for (QkivProgressDialog* dialog : {&steps, &hidden, &busy}) {
            dialog->setSelfIncrement(true);
            dialog->show();
        }
        hidden.hide();
        const WindowDriver window(&busy);
        // The moving bar serves as the clock: once it has reached 6, the other two have had time
        // to move as well.
        QTRY_VERIFY(window.value("progressBar") >= 6);
        QCOMPARE(WindowDriver(&steps).value("progressBar"), 0);
        QCOMPARE(WindowDriver(&hidden).value("progressBar"), 0);
    }

    void stopIsRemembered()
    {
        QkivProgressDialog dialog("Reading", 2);
        dialog.setStopable(true);
        dialog.show();
        WindowDriver(&dialog).click("stopToolButton");
        dialog.hide();
        dialog.show();
        QVERIFY(dialog.stopped());
    }
};

VESMIRA_TEST(ProgressDialogTest)
#include "ProgressDialogTest.moc"
