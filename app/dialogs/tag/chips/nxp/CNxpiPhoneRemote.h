#pragma once

#include "ConfigDialog.h"

#include <QDialog>
#include <QQueue>

#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;
class QkivNXPG2iLTag;
class QkivReaderInterface;
class Ui_CNxpiPhoneRemoteClass;

/// Lets a phone pulse the digital output of a G2iL tag: a TCP server for one client, with one-byte
/// requests and replies. Commands run one after the other, and one that has begun is carried to its
/// end even if the client leaves or the dialog closes.
class CNxpiPhoneRemote : public QDialog, private ConfigDialog
{
    Q_OBJECT

public:
    static constexpr quint16 DefaultPort = 52469;
    /// Requests that may wait for the running command; a client that sends more loses them.
    static constexpr int MaxQueuedRequests = 16;
    /// Bytes of a request that its log line shows.
    static constexpr int MaxLoggedBytes = 16;

    /// Port 0 takes a free one.
    explicit CNxpiPhoneRemote(QWidget* parent = nullptr, quint16 port = DefaultPort);
    ~CNxpiPhoneRemote() override;

public slots:
    /// Shows nothing and returns Rejected unless the reader works with Gen2 tags.
    int exec(QkivReaderInterface* reader, const QString& tagId);
    void done(int result) override;

private:
    using QDialog::exec;

    enum Command {
        OpenDoor,
        PlayMelody,
    };

    struct Request
    {
        QPointer<QTcpSocket> client;
        QByteArray bytes;
    };

    /// The pane is a log here, so that every attempt keeps its line.
    void infoSet(const QString& text) override { infoAppend(text); }
    void startLog(const QString& text);

    void newTcpConnection();
    void lostTcpConnection();
    void tcpDataAvailable();
    void dropClient();
    void serveRequestsLater();
    void serveNextRequest();

    void runFromButton(Command command, const QString& line);
    bool runCommand(Command command);
    bool pulseOutput(Command command);
    bool readConfigWord(ushort& word);
    bool setConfigWord(ushort mask);
    /// Toggles the bit unless the word, the last one read, shows it so already. An attempt that
    /// failed may have toggled it, so each further attempt reads the word anew.
    bool setOutputInverted(bool inverted, ushort& word);

    std::unique_ptr<Ui_CNxpiPhoneRemoteClass> m_ui;
    quint16 m_port;
    QTcpServer* m_server;
    QPointer<QTcpSocket> m_client;
    QPointer<QkivNXPG2iLTag> m_tag; // until exec() returns
    QQueue<Request> m_requests;
    bool m_busy = false;
};
