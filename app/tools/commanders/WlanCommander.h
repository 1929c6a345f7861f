#pragma once

#include "SerialCommander.h"

class QkivProgressDialog;
class QkivProtocolHandlerWLAN;
class Ui_WlanCommanderClass;

/// A console for a reader's WLAN module: single requests and batch files in its command mode, and
/// the switches and the reset that the module offers outside it.
class WlanCommander : public SerialCommander
{
    Q_OBJECT

public:
    WlanCommander(ModelData* modelData, QWidget* parent);
    ~WlanCommander() override;

    QPixmap icon() override;
    bool execTool() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void connectToReader();
    void startStopCommandMode();
    void sendCommand();
    void sendFile();
    void receivedResponse(const QString& text);
    void switchToBootloader();
    void switchToUSB();
    void doFactoryReset();
    void switchToAdHoc();
    void helpRequested();
    void helpRequestedCommand();

private:
    using Operation = QkivGlobal::Result (QkivProtocolHandlerWLAN::*)();

    void openPort();
    void closePort();
    bool checkConnected();
    void startCommandMode();
    void stopCommandMode();
    void sendBatchLine(const QString& line);
    /// False when no port is open.
    bool operate(Operation operation, const QString& progressText, const QString& failureText);
    void reattach(uint waitMs);

    void showState();
    void showSuccess(const QString& line);

    std::unique_ptr<Ui_WlanCommanderClass> m_ui;
    QkivProgressDialog* m_progressDialog;
    std::unique_ptr<QkivProtocolHandlerWLAN> m_handler; // null while no port is open
    bool m_commandMode = false;                         // as far as the commander knows
};
