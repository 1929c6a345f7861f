#pragma once

#include "FileReceiver.h"
#include "FileSender.h"
#include "QkivKivTeskDirectModeReader.h"
#include "ReaderRun.h"
#include "SettingSteps.h"

#include <QDialog>

#include <memory>

class MessageLog;
class RunControl;
class Ui_CKivTeskDirectModeDialogClass;
struct FileTransferDisplay;

/// The tool for a reader that hands its radio to the host: it logs what is on the air, sends texts
/// and runs the file test. The reader scans while it is open.
class CKivTeskDirectModeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CKivTeskDirectModeDialog(QWidget* parent = nullptr);
    ~CKivTeskDirectModeDialog() override;

public slots:
    /// A reader without the direct-mode application gives Rejected at once.
    int exec(QkivReaderInterface* ph);
    void done(int r) override;

signals:
    /// A run begins.
    void opening();

protected:
    /// Return in the text field sends. Neither it nor Escape closes the dialog.
    void keyPressEvent(QKeyEvent* e) override;

private slots:
    void readSettings();
    void writeSettings();
    void clearData();
    void newCC110XMessage(const TESK_DIRECT_CC110X_MESSAGE& msg);
    void newMacMessage(const TESK_DIRECT_MAC_MESSAGE& msg);
    void sendMacMessage();
    void openSendFile();
    void openRcvFile();
    void sendFile();
    void rcvFile();

private:
    using QDialog::exec;

    std::vector<SettingSteps::Step> createSettingSteps() const;
    void setUpFileTest();
    RunControl* connectSide(FileTransferSide& side, QPushButton* button, const FileTransferDisplay& display);
    void endRun();

    QByteArray decrypted(QByteArray data) const;
    bool transmit(const QByteArray& destination, uchar macType, const QByteArray& payload);
    void showSendStatus(const QString& iconName);

    std::unique_ptr<Ui_CKivTeskDirectModeDialogClass> m_ui;
    ReaderRun m_run;
    QPointer<QkivKivTeskReader> m_reader; // for the length of a run
    std::unique_ptr<SettingSteps> m_settings;
    MessageLog* m_radioLog;
    MessageLog* m_macLog;
    QElapsedTimer m_frameGapClock;
    FileSender m_sender;
    FileReceiver m_receiver;
};
