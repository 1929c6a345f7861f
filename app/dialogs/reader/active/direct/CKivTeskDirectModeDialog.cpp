#include "CKivTeskDirectModeDialog.h"

#include "FileTransferDisplay.h"
#include "FormFonts.h"
#include "MessageLog.h"
#include "PlainMessageBox.h"
#include "QkivButtonIcons.h"
#include "QkivBytes.h"
#include "RunControl.h"
#include "SpinBoxStep.h"
#include "ui_CKivTeskDirectModeDialog.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QTime>

using namespace QkivGlobal;

namespace {

constexpr int XorCryptionIndex = 1;
constexpr char MacProtocol = 0x01;

QString frameType(const QByteArray& frame)
{
    static const QStringList names{"RTS", "CTS", "ACK", "DATA", "BCASTDATA"};
    const int type = frame.size() > 1 && frame[0] == MacProtocol ? static_cast<uchar>(frame[1]) : -1;
    return names.value(type, "Unknown");
}

QString detailText(int length, const QByteArray& data, const QByteArray& raw)
{
    return QString::asprintf("Data [%d]: %s\nRaw  [%d]: %s", length, data.toHex().constData(), raw.size(),
                             raw.toHex().constData());
}

QString timeOfDay()
{
    return QTime::currentTime().toString("hh:mm:ss.zzz");
}

/// Empty unless every place holds a hexadecimal digit.
QByteArray addressIn(const QLineEdit* edit)
{
    return edit->hasAcceptableInput() ? stringToBytes(edit->text()) : QByteArray();
}

} // namespace

CKivTeskDirectModeDialog::CKivTeskDirectModeDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_CKivTeskDirectModeDialogClass>())
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    m_settings = std::make_unique<SettingSteps>(nullptr, createSettingSteps());
    m_radioLog =
        new MessageLog(m_ui->cc110xTableView, {"Time", "Diff", "Count", "HardwareID", "RSSI", "LQI", "Data", "Type"});
    m_macLog =
        new MessageLog(m_ui->macTableView, {"Time", "RSSI", "LQI", "Source", "Destination", "Addressed", "Text"});
    setUpFileTest();

    connect(m_ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->setSettingsPushButton, &QPushButton::clicked, this, &CKivTeskDirectModeDialog::writeSettings);
    connect(m_ui->macSendPushButton, &QPushButton::clicked, this, &CKivTeskDirectModeDialog::sendMacMessage);
    connect(m_ui->clearPushButton, &QPushButton::clicked, this, &CKivTeskDirectModeDialog::clearData);
    connect(&m_run, &ReaderRun::ending, this, &CKivTeskDirectModeDialog::endRun);
}

CKivTeskDirectModeDialog::~CKivTeskDirectModeDialog() = default;

int CKivTeskDirectModeDialog::exec(QkivReaderInterface* ph)
{
    auto* reader = qobject_cast<QkivKivTeskDirectModeReader*>(ph);
    if (!reader)
        return Rejected;

    m_run.begin(reader);
    m_reader = reader;
    clearData();
    m_ui->readerIdLabel->setText(reader->serialNumber());
    emit opening();
    m_run.connectReader(&QkivKivTeskDirectModeReader::newCC110XMessage, this,
                        &CKivTeskDirectModeDialog::newCC110XMessage);
    m_run.connectReader(&QkivKivTeskDirectModeReader::newMacMessage, this, &CKivTeskDirectModeDialog::newMacMessage);
    readSettings();
    reader->startCyclicInventory();
    return m_run.exec(this);
}

void CKivTeskDirectModeDialog::done(int r)
{
    m_run.end();
    QDialog::done(r);
}

void CKivTeskDirectModeDialog::endRun()
{
    m_sender.stop();
    m_receiver.stop();
    if (m_reader)
        m_reader->stopCyclicInventory();
    m_reader.clear();
}

// Past the dialog's own key handling, so neither Escape nor Return closes it.
void CKivTeskDirectModeDialog::keyPressEvent(QKeyEvent* e)
{
    const bool isReturn = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (isReturn && focusWidget() == m_ui->macDataLineEdit)
        sendMacMessage();
    else
        QWidget::keyPressEvent(e); // NOLINT(bugprone-parent-virtual-call)
}

std::vector<SettingSteps::Step> CKivTeskDirectModeDialog::createSettingSteps() const
{
    using R = QkivKivTeskReader;
    const SettingSteps::Subject unreported{""};
    return {
        spinBoxStep(unreported, m_ui->difsSpinBox, m_reader, &R::difsIntervall, &R::setDifsIntervall),
        spinBoxStep(unreported, m_ui->sifsSpinBox, m_reader, &R::sifsIntervall, &R::setSifsIntervall),
        spinBoxStep(unreported, m_ui->maxBackoffSpinBox, m_reader, &R::maxBackoffIntervall, &R::setMaxBackoffIntervall),
        spinBoxStep(unreported, m_ui->retriesSpinBox, m_reader, &R::maxTxRetries, &R::setMaxTxRetries),
        spinBoxStep(unreported, m_ui->deviceIdSpinBox, m_reader, &R::devAddr, &R::setDevAddr),
    };
}

void CKivTeskDirectModeDialog::readSettings()
{
    m_settings->read(nullptr);
    m_settings->noteShown();
}

void CKivTeskDirectModeDialog::writeSettings()
{
    if (!m_reader)
        return;
    m_settings->write(nullptr);
    readSettings();
}

void CKivTeskDirectModeDialog::clearData()
{
    m_radioLog->clear();
    m_macLog->clear();
    m_frameGapClock.start();
}

void CKivTeskDirectModeDialog::newCC110XMessage(const TESK_DIRECT_CC110X_MESSAGE& msg)
{
    const QByteArray frame = decrypted(msg.data);
    m_radioLog->add({{timeOfDay(), QString("+%1 ms").arg(m_frameGapClock.restart()), QString::number(msg.count),
                      QString::asprintf("%02x", msg.hardwareId), QString::number(msg.rssi), QString::number(msg.lqi),
                      frame.toHex(), frameType(frame)},
                     detailText(msg.count, frame, msg.raw)});
}

void CKivTeskDirectModeDialog::newMacMessage(const TESK_DIRECT_MAC_MESSAGE& msg)
{
    m_macLog->add(
        {{timeOfDay(), QString::number(msg.rssi), QString::number(msg.lqi), bytesToString(msg.source),
          bytesToString(msg.destination), QString::number(msg.addressed), QString::fromLatin1(msg.data.constData())},
         detailText(msg.length, msg.data, msg.raw)});
    m_receiver.take(msg.source, msg.data);
}

QByteArray CKivTeskDirectModeDialog::decrypted(QByteArray data) const
{
    const QByteArray key = stringToBytes(m_ui->cryptionKeyLineEdit->text());
    if (m_ui->cryptionTypeComboBox->currentIndex() == XorCryptionIndex && !key.isEmpty()) {
        for (char& byte : data)
            byte ^= key[0];
    }
    return data;
}

void CKivTeskDirectModeDialog::sendMacMessage()
{
    const QByteArray destination = addressIn(m_ui->macAddrLineEdit);
    const QByteArray text = m_ui->macDataLineEdit->text().toLatin1();
    if (destination.isEmpty() || text.isEmpty())
        return;
    showSendStatus("wait");
    showSendStatus(transmit(destination, m_ui->macTypeComboBox->currentIndex(), text) ? "ok" : "error");
}

bool CKivTeskDirectModeDialog::transmit(const QByteArray& destination, uchar macType, const QByteArray& payload)
{
    auto* reader = m_run.reader<QkivKivTeskDirectModeReader>();
    return reader && reader->directSendMacFrame(destination, macType, payload) == RES_OK;
}

void CKivTeskDirectModeDialog::showSendStatus(const QString& iconName)
{
    m_ui->macSendStatusLabel->setPixmap(QPixmap(getButtonIconResourcePath(iconName)));
    m_ui->macSendStatusLabel->repaint(); // a send blocks
}

void CKivTeskDirectModeDialog::setUpFileTest()
{
    const Ui_CKivTeskDirectModeDialogClass& ui = *m_ui;
    RunControl* send =
        connectSide(m_sender, ui.sendFilePushButton,
                    {ui.sendSizeLabel, ui.sendPacketLabel, ui.sendErrorLabel, ui.sendSentSizeLabel,
                     ui.sendSentPacketsLabel, ui.sendTimeElapsedLabel, ui.sendDataRateLabel, ui.sendProgressBar});
    send->setInputs({ui.sendFileTypeComboBox, ui.sendFileAddrLineEdit, ui.sendFileOpenToolButton});
    connect(send, &RunControl::startRequested, this, &CKivTeskDirectModeDialog::sendFile);
    connect(ui.sendFileOpenToolButton, &QToolButton::clicked, this, &CKivTeskDirectModeDialog::openSendFile);
    connect(&m_sender, &FileSender::started, this, &CKivTeskDirectModeDialog::clearData);

    RunControl* receive =
        connectSide(m_receiver, ui.rcvFilePushButton,
                    {ui.rcvSizeLabel, ui.rcvPacketLabel, ui.rcvDoubletLabel, ui.rcvReceivedSizeLabel,
                     ui.rcvReceivedPacketsLabel, ui.rcvTimeElapsedLabel, ui.rcvDataRateLabel, ui.rcvProgressBar});
    receive->setInputs({ui.rcvFileOpenToolButton});
    connect(receive, &RunControl::startRequested, this, &CKivTeskDirectModeDialog::rcvFile);
    connect(ui.rcvFileOpenToolButton, &QToolButton::clicked, this, &CKivTeskDirectModeDialog::openRcvFile);
    connect(&m_receiver, &FileReceiver::abandoned, this, [this](const QString& reason) {
        m_macLog->add({{timeOfDay(), {}, {}, {}, {}, {}, reason}, reason});
    });
}

// The button's caption names the side, also in the title of its error boxes.
RunControl* CKivTeskDirectModeDialog::connectSide(FileTransferSide& side, QPushButton* button,
                                                  const FileTransferDisplay& display)
{
    const QString action = button->text();
    auto* control = new RunControl(button);
    control->setCaptions(action, "Stop");
    connect(control, &RunControl::stopRequested, &side, &FileTransferSide::stop);
    connect(&side, &FileTransferSide::started, control, &RunControl::begin);
    connect(&side, &FileTransferSide::stopped, control, &RunControl::end);
    connect(&side, &FileTransferSide::failed, this,
            [this, action](const QString& reason) { PlainMessageBox::critical(this, "Error on " + action, reason); });
    connect(&side, &FileTransferSide::statusChanged, this,
            [display](const FileTransfer::Status& status) { display.show(status); });
    connect(this, &CKivTeskDirectModeDialog::opening, this, [display] { display.show({}); });
    return control;
}

void CKivTeskDirectModeDialog::openSendFile()
{
    m_ui->sendFileNameLineEdit->setText(QFileDialog::getOpenFileName(this, "Send File", QDir::homePath()));
}

void CKivTeskDirectModeDialog::openRcvFile()
{
    m_ui->rcvFileNameLineEdit->setText(QFileDialog::getSaveFileName(this, "Receive File", QDir::homePath()));
}

void CKivTeskDirectModeDialog::sendFile()
{
    const QByteArray destination = addressIn(m_ui->sendFileAddrLineEdit);
    if (destination.isEmpty()) {
        PlainMessageBox::critical(this, "Error on Send", "No valid send address.");
        return;
    }
    const uchar macType = m_ui->sendFileTypeComboBox->currentIndex();
    m_sender.start(m_ui->sendFileNameLineEdit->text(), [this, destination, macType](const QByteArray& frame) {
        return transmit(destination, macType, frame);
    });
}

void CKivTeskDirectModeDialog::rcvFile()
{
    m_receiver.start(m_ui->rcvFileNameLineEdit->text());
}
