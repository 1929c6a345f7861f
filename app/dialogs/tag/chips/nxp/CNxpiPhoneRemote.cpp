#include "CNxpiPhoneRemote.h"

#include "FormFonts.h"
#include "Gen2TagSelection.h"
#include "NxpConfigBits.h"
#include "QkivNXPG2iLTag.h"
#include "QkivSleeper.h"
#include "ui_CNxpiPhoneRemote.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <utility>

using namespace NxpConfig;
using namespace QkivGlobal;

namespace {

constexpr char OpenDoorRequest = 0x00; // any other byte plays the melody
constexpr char SuccessReply = 0x01;
constexpr char FailureReply = 0x00;

constexpr int AttemptsPerStep = 10;
constexpr int DoorPulseMs = 600;

// A long request would make a line that the pane takes minutes to lay out.
QString loggedBytes(const QByteArray& bytes)
{
    if (bytes.size() <= CNxpiPhoneRemote::MaxLoggedBytes)
        return bytes.toHex();
    return bytes.left(CNxpiPhoneRemote::MaxLoggedBytes).toHex() + QString("... (%1 bytes)").arg(bytes.size());
}

template <typename Step>
bool withAttempts(Step step)
{
    for (int attempt = 0; attempt < AttemptsPerStep; ++attempt) {
        if (step())
            return true;
    }
    return false;
}

} // namespace

CNxpiPhoneRemote::CNxpiPhoneRemote(QWidget* parent, quint16 port)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_CNxpiPhoneRemoteClass>())
    , m_port(port)
    , m_server(new QTcpServer(this))
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    setInfoEdit(m_ui->infoEdit);
    m_server->setMaxPendingConnections(1);

    connect(m_server, &QTcpServer::newConnection, this, &CNxpiPhoneRemote::newTcpConnection);
    connect(m_ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->command1Button, &QPushButton::clicked, this,
            [this] { runFromButton(OpenDoor, "Button clicked to Open Door / Light LED"); });
    connect(m_ui->command2Button, &QPushButton::clicked, this,
            [this] { runFromButton(PlayMelody, "Button clicked to Play Melody"); });
}

CNxpiPhoneRemote::~CNxpiPhoneRemote()
{
    dropClient();
}

int CNxpiPhoneRemote::exec(QkivReaderInterface* reader, const QString& tagId)
{
    QkivGen2ManipulatorInterface* manipulator = gen2ManipulatorOf(reader);
    if (!manipulator || m_tag)
        return Rejected;
    // Commands run within the dialog's event loop, so this outlives one that is waiting when it closes.
    QkivNXPG2iLTag tag(tagId, manipulator);
    m_tag = &tag;

    clearInfo();
    if (m_server->listen(QHostAddress::Any, m_port))
        infoSetOK("Listening to the tcp port " + QString::number(m_server->serverPort()));
    else
        infoSetError("Listen did not succeed");
    return QDialog::exec();
}

void CNxpiPhoneRemote::done(int result)
{
    m_server->close();
    dropClient();
    m_requests.clear();
    QDialog::done(result);
}

void CNxpiPhoneRemote::startLog(const QString& text)
{
    clearInfo();
    infoSetOK(text);
}

void CNxpiPhoneRemote::newTcpConnection()
{
    dropClient();
    m_client = m_server->nextPendingConnection();
    connect(m_client, &QTcpSocket::readyRead, this, &CNxpiPhoneRemote::tcpDataAvailable);
    connect(m_client, &QTcpSocket::disconnected, this, &CNxpiPhoneRemote::lostTcpConnection);
    startLog("New tcp connection");
}

void CNxpiPhoneRemote::lostTcpConnection()
{
    dropClient();
    startLog("Lost tcp connection");
}

void CNxpiPhoneRemote::dropClient()
{
    if (!m_client)
        return;
    m_client->disconnect(this);
    m_client->close();
    m_client->deleteLater();
    m_client.clear();
}

void CNxpiPhoneRemote::tcpDataAvailable()
{
    const QByteArray bytes = m_client->readAll();
    if (m_requests.size() >= MaxQueuedRequests) {
        infoAppendError(QString("Dropped a request of %1 bytes: too many are waiting").arg(bytes.size()));
        return;
    }
    m_requests.enqueue({m_client, bytes});
    serveRequestsLater();
}

// Not from within the socket's signal: the socket may be deleted while a command waits.
void CNxpiPhoneRemote::serveRequestsLater()
{
    QTimer::singleShot(0, this, &CNxpiPhoneRemote::serveNextRequest);
}

void CNxpiPhoneRemote::serveNextRequest()
{
    if (m_busy || m_requests.isEmpty())
        return;
    const Request request = m_requests.dequeue();
    startLog("Received data on socket: " + loggedBytes(request.bytes));
    if (request.bytes.size() != 1) {
        infoAppendError("Received wrong size");
        serveRequestsLater();
        return;
    }

    const bool succeeded = runCommand(request.bytes.front() == OpenDoorRequest ? OpenDoor : PlayMelody);
    if (request.client && request.client->isOpen()) {
        request.client->putChar(succeeded ? SuccessReply : FailureReply);
        // The next command may block before the event loop would have sent it.
        request.client->flush();
    }
}

void CNxpiPhoneRemote::runFromButton(Command command, const QString& line)
{
    startLog(line);
    runCommand(command);
}

bool CNxpiPhoneRemote::runCommand(Command command)
{
    const auto setBusy = [this](bool busy) {
        m_busy = busy;
        m_ui->command1Button->setEnabled(!busy);
        m_ui->command2Button->setEnabled(!busy);
    };

    setBusy(true);
    const bool succeeded = pulseOutput(command);
    if (succeeded)
        infoSetOK("Set command was successful");
    else
        infoSetError("Set command failed");
    setBusy(false);
    serveRequestsLater();
    return succeeded;
}

bool CNxpiPhoneRemote::pulseOutput(Command command)
{
    ushort word = 0;
    if (!withAttempts([&] { return readConfigWord(word); }))
        return false;
    if (!setOutputInverted(false, word) || !setOutputInverted(true, word))
        return false;
    if (command == OpenDoor)
        QkivSleeper::MSleepAlive(DoorPulseMs);
    return setOutputInverted(false, word);
}

bool CNxpiPhoneRemote::setOutputInverted(bool inverted, ushort& word)
{
    bool isFresh = true;
    return withAttempts([&] {
        if (!std::exchange(isFresh, false) && !readConfigWord(word))
            return false;
        if (bool(word & InvertDigitalOutput) == inverted)
            return true;
        if (!setConfigWord(InvertDigitalOutput))
            return false;
        word ^= InvertDigitalOutput;
        return true;
    });
}

bool CNxpiPhoneRemote::readConfigWord(ushort& word)
{
    const TMIResult result = m_tag->nxp_readConfigWord(QkivGen2Tag::noPassword(), word);
    if (result == TMI_OK)
        infoAppend(okLine(ReadPrefix, word));
    handleError(result, ReadFailedText);
    return result == TMI_OK;
}

bool CNxpiPhoneRemote::setConfigWord(ushort mask)
{
    const TMIResult result = m_tag->nxp_writeConfigWord(QkivGen2Tag::noPassword(), mask);
    if (result == TMI_OK)
        infoAppend(okLine(SetToPrefix, mask));
    handleError(result, WriteFailedText);
    return result == TMI_OK;
}
