/*
 * Walks one firmware update through the program's own window. An image is dropped and imported, a
 * reader with older firmware is attached, and the update dialog writes the image to it. The checks
 * at the end compare the frame sizes, the bytes that arrived and the revision that the reader
 * reports afterwards.
 */
#include "CImportResultDialog.h"
#include "CUpdateDialog.h"
#include "ModalAnswers.h"
#include "ModalScript.h"
#include "Program.h"
#include "Reader.h"
#include "TestRunner.h"
#include "UpdateFixture.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>

using namespace Sim;

namespace {

void dropFile(QWidget& window, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // Both events only point to the mime data, so it has to outlive the two sendEvent calls, which
    // deliver at once.
    QDragEnterEvent enter({1, 1}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QDropEvent drop({1, 1}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &enter);
    QApplication::sendEvent(&window, &drop);
}

} // namespace

class UpdateJourneyTest : public QObject
{
    Q_OBJECT

private slots:
    void aDroppedImageIsOfferedAndWritten()
    {
        const QTemporaryDir folder;
        const GeneratedImage image("VORN-1-220-81000001.kiv", 929);
        ModalAnswers modals;
        SimulatedReader device(passiveReader().withSoftwareRevision(0x0203));
        Program program;

        driveDialog<CImportResultDialog>([&] { dropFile(program.window(), image.writeTo(folder.path())); },
                                         [](WindowDriver& dialog) {
                                             QCOMPARE(dialog.text("statusLabel"),
                                                      "Import was successfull for 1 of 1 files.");
                                         });

        // The answer has to be ready before the reader is attached, because the question comes up
        // during that call, ahead of the dialog.
        modals.expectBox(QMessageBox::Yes);
        driveDialog<CUpdateDialog>([&] { program.attach(device); },
                                   [&](WindowDriver& dialog) {
                                       QCOMPARE(modals.last().title, "Update available");
                                       const auto rows =
                                           dialog.find<QTreeWidget>("firmwareRepository")->selectedItems();
                                       QCOMPARE(rows.size(), 1);
                                       QCOMPARE(rows[0]->text(0), "Kernel - v02.20");
                                       modals.expectBox();
                                       dialog.click("pB_update");
                                   });
        program.finishJobs();

        QList<int> sizes;
        for (const QByteArray& frame : device.payloads(Command::Bootloader))
            sizes << frame.size();
        // The start frame is a mark, four 32-bit words and the image bytes 12 to 64: 1 + 16 + 53 =
        // 70. The other 929 - 65 = 864 bytes make three data frames of 240 and one of 144, each
        // with 2 bytes in front.
        QCOMPARE(sizes, QList<int>({70, 242, 242, 242, 146}));
        QCOMPARE(uploadedBytes(device), image.bytes.mid(65));
        QCOMPARE(modals.last().text, "Update successful.");
        QVERIFY(program.readerOf(device));
        QCOMPARE(program.readerOf(device)->currentSystem(), QkivGlobal::SYSTEM_FIRMWARE);
        QCOMPARE(program.readerOf(device)->softwareRevision(), 0x0220U);
    }
};

VESMIRA_TEST(UpdateJourneyTest)
#include "UpdateJourneyTest.moc"
