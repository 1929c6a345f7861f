#include "Manuals.h"
#include "FakeOpener.h"
#include "ModalAnswers.h"
#include "QkivTraceModule.h"
#include "TestRunner.h"

#include <QFileInfo>
#include <QWidget>

namespace {

/// Any file beside the program will do as the manual, since the handler is a fake.
QString documentBesideTheProgram()
{
    return '/' + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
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
};

VESMIRA_TEST(ManualsTest)
#include "ManualsTest.moc"
