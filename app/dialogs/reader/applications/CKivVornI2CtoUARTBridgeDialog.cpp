#include "CKivVornI2CtoUARTBridgeDialog.h"

#include "FormFonts.h"
#include "ModelData.h"
#include "PlainMessageBox.h"
#include "QkivButtonIcons.h"
#include "QkivBytes.h"
#include "QkivKivVornI2CtoUARTbridgeReader.h"
#include "RunControl.h"
#include "ui_CKivVornI2CtoUARTBridgeDialog.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QTextCodec>

#include <utility>

using namespace QkivGlobal;

namespace {

constexpr int SendIntervalMs = 100;
constexpr int MaxChunkSize = 32;
constexpr int MaxConsoleLines = 10'000;
constexpr int TerminalStartMs = 30'000;
constexpr QSize LinkPictureSize(32, 32);

QByteArray upToFirstZero(const QByteArray& bytes)
{
    return {bytes.constData()};
}

QString terminalOnPath()
{
    for (const char* name : {"putty.exe", "putty"}) {
        if (const QString path = QStandardPaths::findExecutable(name); !path.isEmpty())
            return path;
    }
    return "putty.exe"; // fails to start, and says so
}

} // namespace

CKivVornI2CtoUARTBridgeDialog::CKivVornI2CtoUARTBridgeDialog(ModelData* model, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_CKivVornI2CtoUARTBridgeDialogClass>())
    , m_model(model)
{
    using Self = CKivVornI2CtoUARTBridgeDialog;
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_ui->textBrowser->document()->setMaximumBlockCount(MaxConsoleLines);
    m_ui->textBrowser->activateCapturing(true);
    m_sendTimer.setInterval(SendIntervalMs);

    m_exchange = new RunControl(m_ui->startButton);
    connect(m_exchange, &RunControl::startRequested, this, &Self::start);
    connect(m_exchange, &RunControl::stopRequested, this, &Self::stop);
    connect(&m_run, &ReaderRun::ending, this, &Self::stop);
    connect(m_ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->socketPushButton, &QPushButton::clicked, this, &Self::openTelnet);
    connect(m_ui->textBrowser, &InputCaptureTextBrowser::keyPressed, this, &Self::keyPressed, Qt::DirectConnection);
    connect(&m_sendTimer, &QTimer::timeout, this, &Self::onTimer);
    connect(&m_terminal, &QProcess::readyRead, this, &Self::readFromProcess);

    // While a program is connected, it alone feeds the tag.
    connect(&m_server, &QkivSingleClientServer::clientConnected, this,
            [this] { m_ui->textBrowser->setEnabled(false); });
    connect(&m_server, &QkivSingleClientServer::clientLeft, this, [this] { m_ui->textBrowser->setEnabled(true); });
    connect(&m_server, &QkivSingleClientServer::received, this,
            [this](const QByteArray& data) { m_sendBuffer += data; });
}

CKivVornI2CtoUARTBridgeDialog::~CKivVornI2CtoUARTBridgeDialog() = default;

int CKivVornI2CtoUARTBridgeDialog::exec(QkivReaderInterface* reader)
{
    using Self = CKivVornI2CtoUARTBridgeDialog;
    if (!qobject_cast<Bridge*>(reader))
        return Rejected;
    m_ui->textBrowser->clear();
    m_decoder.reset(QTextCodec::codecForName("UTF-8")->makeDecoder());
    m_ui->tagIdBox->clear();
    m_ui->tagIdBox->addItems(m_model->tagListOfReader(reader->readerId()));
    linkLost();
    enableExchangeWidgets(false);

    m_run.begin(reader);
    m_run.connectReader(&Bridge::linkEstablished, this, &Self::linkEstablished);
    m_run.connectReader(&Bridge::linkLost, this, &Self::linkLost);
    m_run.connectReader(&Bridge::linkQuality, m_ui->qualityProgressBar, &QProgressBar::setValue);
    m_run.connectReader(&Bridge::dataReceived, this, &Self::dataReceived);
    return m_run.exec(this);
}

void CKivVornI2CtoUARTBridgeDialog::start()
{
    bool isTagId = false;
    const QByteArray tagId = stringToBytes(m_ui->tagIdBox->currentText(), &isTagId);
    if (!isTagId) {
        PlainMessageBox::critical(this, "Start", "The specified Tag Id is not valid.");
        return;
    }
    auto* bridge = m_run.reader<Bridge>();
    const uint pause = m_ui->pauseSpinBox->value();
    if (!bridge || bridge->startI2Cexchange(tagId, pause, pause) != RES_OK) {
        PlainMessageBox::critical(this, "Start", "Could not start I²C exchange.");
        return;
    }

    const QPair<QString, QByteArray> target(bridge->readerId(), tagId);
    if (std::exchange(m_sendTarget, target) != target)
        m_sendBuffer.clear();
    m_exchange->begin();
    m_ui->textBrowser->clear();
    enableExchangeWidgets(true);
    m_sendTimer.start();
    const bool listening = m_server.listen(QHostAddress::LocalHost, Port);
    m_ui->socketPushButton->setText(listening ? "localhost:52520" : "Port 52520 not available");
}

void CKivVornI2CtoUARTBridgeDialog::stop()
{
    if (auto* bridge = m_run.reader<Bridge>())
        bridge->stopI2Cexchange();
    m_exchange->end();
    enableExchangeWidgets(false);
    m_sendTimer.stop();
    m_server.close();
    endTerminal();
}

void CKivVornI2CtoUARTBridgeDialog::enableExchangeWidgets(bool enabled)
{
    const QWidgetList widgets = {m_ui->textBrowser,     m_ui->linkTextLabel,      m_ui->linkPictureLabel,
                                 m_ui->qualityLabel,    m_ui->qualityProgressBar, m_ui->interfaceLabel,
                                 m_ui->socketPushButton};
    for (QWidget* widget : widgets)
        widget->setEnabled(enabled);
}

// A chunk that the reader does not take stays in front and is tried again.
void CKivVornI2CtoUARTBridgeDialog::onTimer()
{
    auto* bridge = m_run.reader<Bridge>();
    const QByteArray chunk = m_sendBuffer.left(MaxChunkSize);
    if (bridge && !chunk.isEmpty() && bridge->sendViaI2C(chunk) == RES_OK)
        m_sendBuffer.remove(0, chunk.size());
}

void CKivVornI2CtoUARTBridgeDialog::linkEstablished()
{
    showLink("Link Established", "circle_green");
    m_ui->textBrowser->setEnabled(!m_server.hasClient());
}

void CKivVornI2CtoUARTBridgeDialog::linkLost()
{
    showLink("Link Not Established", "circle_red");
    m_ui->textBrowser->setEnabled(false);
}

void CKivVornI2CtoUARTBridgeDialog::showLink(const QString& text, const QString& iconName)
{
    m_ui->linkTextLabel->setText(text);
    m_ui->linkPictureLabel->setPixmap(QPixmap(getButtonIconResourcePath(iconName)).scaled(LinkPictureSize));
}

void CKivVornI2CtoUARTBridgeDialog::dataReceived(const QByteArray& data)
{
    insertText(m_decoder->toUnicode(upToFirstZero(data)));
    m_server.write(data);
}

void CKivVornI2CtoUARTBridgeDialog::keyPressed(const QKeyEvent* event)
{
    m_sendBuffer += event->text().toUtf8();
}

void CKivVornI2CtoUARTBridgeDialog::openTelnet()
{
    const QFileInfo ownTerminal(QCoreApplication::applicationDirPath() + "/putty.exe");
    endTerminal();
    m_terminal.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    m_terminal.setWorkingDirectory(ownTerminal.exists() ? ownTerminal.path() : QString());
    m_terminal.start(ownTerminal.exists() ? ownTerminal.filePath() : terminalOnPath(),
                     {"-raw", "127.0.0.1", "-P", QString::number(Port)});
    if (m_terminal.waitForStarted(TerminalStartMs))
        return;
    appendParagraph("**** Could not start putty: " + QString::number(m_terminal.error()));
    appendParagraph("****  Error String: " + m_terminal.errorString());
    appendParagraph("****  Working Dir:  " + m_terminal.workingDirectory());
    // The environment stays out of it: it may hold secrets.
    appendParagraph("****  Program:      " +
                    QStringList{m_terminal.program(), m_terminal.arguments().join(' ')}.join(' '));
}

void CKivVornI2CtoUARTBridgeDialog::endTerminal()
{
    m_terminal.kill();
    m_terminal.waitForFinished();
}

void CKivVornI2CtoUARTBridgeDialog::readFromProcess()
{
    appendParagraph("****  " + QString::fromUtf8(upToFirstZero(m_terminal.readAll())));
}

void CKivVornI2CtoUARTBridgeDialog::appendParagraph(const QString& text)
{
    insertText(m_ui->textBrowser->document()->isEmpty() ? text : '\n' + text);
}

void CKivVornI2CtoUARTBridgeDialog::insertText(const QString& text)
{
    m_ui->textBrowser->moveCursor(QTextCursor::End);
    m_ui->textBrowser->insertPlainText(text);
    m_ui->textBrowser->ensureCursorVisible();
}
