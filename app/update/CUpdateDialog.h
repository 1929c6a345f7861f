#pragma once

#include "ImageTreeWidget.h"
#include "Job.h"
#include "QkivKivUpdateController.h"
#include "ReaderRun.h"

#include <QDialog>

#include <memory>

class FirmwareUpdateManager;
class Ui_CUpdateDialogClass;

/// Lets the user choose an image and write it into a reader that runs its bootloader, or send the
/// reader back to its firmware. Either way the reader restarts, and jobs attach it again.
class CUpdateDialog : public QDialog, private QkivTraceModule
{
    Q_OBJECT

public:
    explicit CUpdateDialog(FirmwareUpdateManager* manager, QWidget* parent = nullptr);
    ~CUpdateDialog() override;

public slots:
    /// Returns Accepted at once for a reader that runs its firmware.
    int exec(QkivReaderInterface* reader);
    /// Does nothing during an upload, whoever asks.
    void done(int result) override;

signals:
    void appendGlobalJob(JobType type, const QVariantList& params);

private:
    /// What is needed of the reader, which is often gone by the end of an upload.
    struct Target
    {
        QString readerId;
        QkivGlobal::DeviceType deviceType{};
        QString deviceName;
        quint32 readerCaps = 0;
        quint32 readerType = 0;
        quint32 hardwareRevision = 0;
        quint32 softwareRevision = 0;
        quint32 bootloaderRevision = 0;
    };

    using QDialog::exec;

    void prepare(QkivKivReader* reader);
    void loadReaderInformation(const QkivReaderInterface& reader);
    void loadFirmwareRepository();
    void loadTestFirmwareRepository();
    void loadBootloaderRepository();
    void fillFirmwareTree(ImageTreeWidget* tree, const ImagesByReaderType& images);

    void updateReader();
    bool confirmBootloaderUpdate();
    QkivKivUpdateController::Result upload(const ImageTreeWidget::Image& image, bool isBootloader);
    void finishUpload(QkivKivUpdateController::Result result, bool isBootloader);
    void setRunning(bool running);
    void setProgress(int cur, int max);
    void tryAccept(bool isBootloader);
    void switch2Firmware();
    void inform(const QString& text);

    std::unique_ptr<Ui_CUpdateDialogClass> m_ui;
    FirmwareUpdateManager* m_manager;
    ReaderRun m_run;
    Target m_target;
    std::unique_ptr<QkivKivUpdateController> m_controller; // exists while the dialog is open
    bool m_running = false;
};
