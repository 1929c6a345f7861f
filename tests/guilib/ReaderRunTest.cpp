/*
 * Runs dialogs against a simulated reader and checks how a ReaderRun ties the two together. A run
 * begins with a reader, holds connections to it and ends by the dialog closing, by release or by
 * loss. Its ending signal comes while the reader can still be reached, and a loss is told once.
 * The last test needs no reader: it checks the message boxes that report losses.
 */
#include "ReaderRun.h"
#include "ModalAnswers.h"
#include "ModalScript.h"
#include "QkivReaderManager.h"
#include "ReaderLossNotice.h"
#include "SimulatedReader.h"
#include "TestRunner.h"

class ReaderRunTest : public QObject
{
    Q_OBJECT

    std::optional<Sim::SimulatedReader> m_device;
    std::optional<QkivReaderManager> m_manager;
    // Turns null when the reader is deleted, which tests may bring about before cleanup.
    QPointer<QkivReaderInterface> m_reader;

private slots:
    void init()
    {
        m_device.emplace();
        m_manager.emplace();
        // Connected before the reader is added, since the tests use m_reader right after init
        // without waiting for the signal.
        connect(&*m_manager, &QkivReaderManager::gotReader, [this](QkivReaderInterface* reader) { m_reader = reader; });
        QCOMPARE(m_manager->addTcpReader(m_device->address()), QkivReaderManager::ADD_OK);
    }

    void cleanup()
    {
        // The manager goes first, so that its reader is not torn down as a lost one. Resetting is
        // harmless where a test has already done it.
        m_manager.reset();
        m_device.reset();
    }

    void connectionsLastForOneRunWhichEndsOnce()
    {
        QDialog dialog;
        ReaderRun run;
        int beats = 0;
        QList<QkivReaderInterface*> readerAtEnding;
        connect(&run, &ReaderRun::ending, [&] { readerAtEnding.append(run.reader()); });
        run.begin(m_reader);
        run.connectReader(&QkivReaderInterface::heartBeat, this, [&] { ++beats; });
        emit m_reader->heartBeat();
        QCOMPARE(beats, 1);

        driveExec(
            dialog, [&] { return run.exec(&dialog); }, [](WindowDriver& window) { window.pressEscape(); });
        // Closing the dialog has already ended the run, so this second end must not emit ending
        // again: the list below holds the reader exactly once.
        run.end();

        QCOMPARE(readerAtEnding, QList{m_reader.data()});
        QVERIFY(!run.reader());
        beats = 0;
        emit m_reader->heartBeat();
        QCOMPARE(beats, 0);

        // The dialog's next run has nothing to do with this reader.
        dialog.show();
        m_reader->destroy();
        QCoreApplication::processEvents();
        QVERIFY(dialog.isVisible());
    }

    void lossClosesTheDialogOnce()
    {
        QDialog dialog;
        ReaderRun run;
        const QSignalSpy finished(&dialog, &QDialog::finished);
        const QSignalSpy lost(&run, &ReaderRun::lost);
        run.begin(m_reader);

        // The second argument is the result that the dialog gives when the reader is lost, here
        // told apart from a plain rejection.
        const auto open = [&] { return run.exec(&dialog, QDialog::Accepted); };
        const int result = driveExec(dialog, open, [&](WindowDriver& window) {
            m_device.reset();
            QTRY_VERIFY(!window.isOpen());
            // Destroying the manager after the loss must not count as another loss or finish the
            // dialog again.
            m_manager.reset();
            QVERIFY(!run.reader());
        });

        QCOMPARE(result, QDialog::Accepted);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(lost.size(), 1);
    }

    void readerLostDuringTheOpeningReadsShowsNoDialog()
    {
        QDialog dialog;
        ReaderRun run;
        run.begin(m_reader);
        m_device.reset();
        // The read runs into the missing device, so the loss is known before exec is called. Exec
        // then returns Rejected and not the loss result, as no dialog was open to be closed.
        m_reader->readSettings();

        QCOMPARE(run.exec(&dialog, QDialog::Accepted), QDialog::Rejected);
        QVERIFY(!run.isActive());
    }

    void releasingTheReaderEndsTheRunFirstAndIsNoLoss()
    {
        ReaderRun run;
        const QSignalSpy lost(&run, &ReaderRun::lost);
        const QSignalSpy released(m_reader, &QkivReaderInterface::requestForDelete);
        bool onlineAtEnding = false;
        connect(&run, &ReaderRun::ending, [&] { onlineAtEnding = !run.isLost(); });
        run.begin(m_reader);

        run.endAndDestroyReader();
        QCoreApplication::processEvents();

        QVERIFY(onlineAtEnding);
        QCOMPARE(released.size(), 1);
        QVERIFY(lost.isEmpty());
    }

    void twoReadersLostAtOnceAreEachToldOnce()
    {
        QWidget window;
        ReaderLossNotice notice(&window);
        ModalAnswers modals;
        modals.expectBox();
        modals.expectBox();
        ReaderLossNotice::ended("A", "Gate", "Settings");
        ReaderLossNotice::ended("B", "Dock", "Settings");
        // More of the second loss comes to light while the first is told.
        QTimer::singleShot(0, [] { ReaderLossNotice::ended("B", "Dock", "the scan"); });
        QTRY_VERIFY(modals.allAnswered());
        // Gives a third box the chance to appear. The late report on B must join the one still
        // waiting, so two boxes are the whole count.
        QCoreApplication::processEvents();

        QCOMPARE(modals.shown().size(), 2);
        QVERIFY2(modals.texts().filter("Gate").size() == 1 && modals.texts().filter("Dock").size() == 1,
                 qUtf8Printable(modals.texts().join("\n")));
    }
};

VESMIRA_TEST(ReaderRunTest)
#include "ReaderRunTest.moc"
