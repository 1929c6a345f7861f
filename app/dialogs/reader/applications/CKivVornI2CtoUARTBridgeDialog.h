#pragma once

#include "QkivSingleClientServer.h"
#include "ReaderRun.h"

#include <QDialog>
#include <QProcess>
#include <QTimer>

#include <memory>

class ModelData;
class QTextDecoder;
class QkivKivVornI2CtoUARTbridgeReader;
class RunControl;
class Ui_CKivVornI2CtoUARTBridgeDialogClass;

/// The console of the byte stream between a bridge reader and one tag's I²C interface. What is
/// typed, or sent by a program on the local port, goes to the tag; what comes back goes to both.
class CKivVornI2CtoUARTBridgeDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr quint16 Port = 52520;

    explicit CKivVornI2CtoUARTBridgeDialog(ModelData* model, QWidget* parent = nullptr);
    ~CKivVornI2CtoUARTBridgeDialog() override;

    using QDialog::exec;

public slots:
    /// Returns 0 without showing the dialog for a reader of another application.
    int exec(QkivReaderInterface* reader);

private:
    using Bridge = QkivKivVornI2CtoUARTbridgeReader;

    void start();
    void stop();
    void enableExchangeWidgets(bool enabled);
    void onTimer();

    void linkEstablished();
    void linkLost();
    void showLink(const QString& text, const QString& iconName);
    void dataReceived(const QByteArray& data);
    void keyPressed(const QKeyEvent* event);

    void openTelnet();
    void endTerminal();
    void readFromProcess();
    void appendParagraph(const QString& text);
    void insertText(const QString& text);

    std::unique_ptr<Ui_CKivVornI2CtoUARTBridgeDialogClass> m_ui;
    ModelData* m_model;
    ReaderRun m_run;
    RunControl* m_exchange;
    QTimer m_sendTimer;
    QByteArray m_sendBuffer;
    QPair<QString, QByteArray> m_sendTarget; // the reader and tag that the buffer is meant for
    std::unique_ptr<QTextDecoder> m_decoder; // a character may be split over two interrupts
    QkivSingleClientServer m_server;
    QProcess m_terminal;
};
