#include "Manuals.h"
#include "FakeOpener.h"
#include "ModalAnswers.h"
#include "QkivTraceModule.h"
#include "TestRunner.h"

#include <QFileInfo>
#include <QProcess>
#include <QWidget>

namespace {

/// Any file beside the program will do as the manual, since the handler is a fake.
QString documentBesideTheProgram()
{
    return '/' + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

/// The runs of the handler that have not yet been dealt with.
QList<QProcess*> handlers()
{
    return QCoreApplication::instance()->findChildren<QProcess*>(QString(), Qt::FindDirectChildrenOnly);
}

void open(QWidget& window)
{
    Manuals::open(documentBesideTheProgram(), &window, QkivTraceModule("ManualsTest"));
}

} // namespace

class ManualsTest : public QObject
{
    Q_OBJECT

private slots:
    // As a desktop's handler does: it starts the viewer and ends at once, while the viewer goes on
    // writing its warnings to the error output that it was given.
    void aViewerOutlivesItsHandlerAndKeepsWritingItsWarnings()
    {
        ModalAnswers modals; // an opened manual shows nothing
        const FakeOpener opener(0, {},
                                "(sleep 1; echo 'a warning of the viewer' >&2; echo alive >\"$folder/viewer\") &");
        QWidget window;
        open(window);

        QTRY_COMPARE(opener.ended(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(opener.written("viewer"), QStringList{"alive"}, 10000);
    }

    // As a handler does that runs the viewer itself: it waits for the viewer, and fails without a
    // word of its own when the viewer ends with an error. The user has seen the manual by then.
    void aViewerThatEndsWithAnErrorAfterShowingTheManualIsNoFailure()
    {
        ModalAnswers modals; // an opened manual shows nothing
        const FakeOpener opener(4, {}, "sleep 6; echo 'a warning of the viewer' >&2");
        QWidget window;
        open(window);

        QTRY_COMPARE_WITH_TIMEOUT(opener.ended(), 1, 20000);
        QTRY_VERIFY(handlers().isEmpty());
    }

    void theProgramsEndWhileTheHandlerWaitsForItsViewerLeavesTheViewerAndTellsNothing()
    {
        ModalAnswers modals;
        const FakeOpener opener(0, {},
                                "(echo started >\"$folder/viewer\"; sleep 1; echo 'a warning of the viewer' >&2; "
                                "echo alive >>\"$folder/viewer\") &\nwait");
        QWidget window;
        open(window);
        QTRY_COMPARE(opener.written("viewer"), QStringList{"started"});

        // As the end of the program does, which deletes what the application object holds.
        qDeleteAll(handlers());
        QTRY_COMPARE_WITH_TIMEOUT(opener.written("viewer"), QStringList({"started", "alive"}), 10000);
        QCOMPARE(opener.ended(), 0);
    }
};

VESMIRA_TEST(ManualsTest)
#include "ManualsTest.moc"
