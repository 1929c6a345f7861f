/*
 * Runs a modal dialog around one serial connection to a WLAN reader. Two members hold the state:
 * m_handler exists while a port is open, and m_commandMode can be true only while it exists. Each
 * change to either is followed by showState, which derives from them what the user may press.
 * Typed commands and batch lines go out through the handler's sendRequest, and its answers come
 * back by signal into the output field. The switches to the bootloader and to USB give the port up
 * afterwards and close the dialog, so that the program can attach the reader again.
 */
#include "WlanCommander.h"

#include "Cache.h"
#include "FormFonts.h"
#include "Manuals.h"
#include "Permissions.h"
#include "QkivButtonIcons.h"
#include "QkivProgressDialog.h"
#include "QkivProtocolHandlerWLAN.h"
#include "QkivSleeper.h"
#include "ui_WlanCommander.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

using QkivGlobal::RES_OK;

namespace {

constexpr char BatchFolderKey[] = "Tool - WlanCommander - BatchFolder";
// Added to a typed command. A batch line goes out with the ending it has in its file.
constexpr char LineEnd[] = "\r\n";
constexpr char NotConnectedText[] = "There is no reader connected.";

constexpr ulong BatchPauseMs = 100;
constexpr uint BootloaderWaitMs = 1000;
constexpr uint UsbWaitMs = 2000;
// Beyond this many blocks the document drops its oldest lines, so a long session cannot grow
// without limit.
constexpr int MaximumOutputLines = 10000;

void setAllEnabled(std::initializer_list<QWidget*> widgets, bool enabled)
{
    for (QWidget* widget : widgets)
        widget->setEnabled(enabled);
}

} // namespace

// setupUi has to come first, because the lines after it hand out widgets that it creates. The
// progress dialog is a child of this dialog and is deleted with it.
WlanCommander::WlanCommander(ModelData* modelData, QWidget* parent)
    : SerialCommander("WLAN Commander", "WlanCommander", modelData, parent)
    , m_ui(std::make_unique<Ui_WlanCommanderClass>())
    , m_progressDialog(new QkivProgressDialog(QkivGlobal::ProgressBarBusy, this))
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    setInfoEdit(m_ui->infoEdit);
    setPortChoice(m_ui->serialComboBox);
    m_ui->textBrowser->document()->setMaximumBlockCount(MaximumOutputLines);
    m_progressDialog->setSelfIncrement(true);

    // QAbstractButton as the common type lets different kinds of buttons share the table. Slots
    // inherited from the base classes fit in too, since a pointer to a base member converts to one
    // of the derived class.
    const std::pair<QAbstractButton*, void (WlanCommander::*)()> buttons[] = {
        {m_ui->refreshButton, &WlanCommander::refreshSerialPorts},
        {m_ui->closeButton, &WlanCommander::accept},
        {m_ui->toolHelpToolButton, &WlanCommander::helpRequested},
        {m_ui->commandHelpToolButton, &WlanCommander::helpRequestedCommand},
        {m_ui->connectButton, &WlanCommander::connectToReader},
        {m_ui->startButton, &WlanCommander::startStopCommandMode},
        {m_ui->sendButton, &WlanCommander::sendCommand},
        {m_ui->sendFileButton, &WlanCommander::sendFile},
        {m_ui->factoryResetButton, &WlanCommander::doFactoryReset},
        {m_ui->adHocButton, &WlanCommander::switchToAdHoc},
        {m_ui->bootloaderButton, &WlanCommander::switchToBootloader},
        {m_ui->switchToUsbButton, &WlanCommander::switchToUSB},
    };
    for (const auto& [button, slot] : buttons)
        connect(button, &QAbstractButton::clicked, this, slot);
    connect(m_ui->commandLineEdit, &QLineEdit::returnPressed, this, &WlanCommander::sendCommand);
}

// Defined here because the header only declares the form and the handler, and unique_ptr needs
// their full types to delete them.
WlanCommander::~WlanCommander() = default;

QPixmap WlanCommander::icon()
{
    return QPixmap(QkivGlobal::getButtonIconResourcePath("wlan"));
}

// Blocks until the dialog is left, then closes the port, so no connection outlasts a showing. The
// dialog object itself stays and may be shown again, which is why ports, buttons and permission
// are refreshed at each start.
bool WlanCommander::execTool()
{
    clearInfo();
    refreshSerialPorts();
    showState();
    m_ui->switchToUsbButton->setVisible(Permissions::d->readerInterfaceSettings());
    exec();
    closePort();
    return true;
}

void WlanCommander::keyPressEvent(QKeyEvent* event)
{
    // The command line has acted on Return already; it must not press the default button as well.
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return with the focus elsewhere, and the other keys, keep the usual dialog behaviour, such
    // as Escape closing it.
    if (!isReturn || focusWidget() != m_ui->commandLineEdit)
        SerialCommander::keyPressEvent(event);
}

// One button for both directions: the existence of the handler decides whether it closes or opens.
void WlanCommander::connectToReader()
{
    if (m_handler) {
        closePort();
        showSuccess("Closed port successful");
    } else if (checkPortChosen()) {
        openPort();
    }
}

void WlanCommander::openPort()
{
    clearInfo();
    // A failure has been reported by openChosenPort already, so a null port needs no message here.
    std::unique_ptr<QIODevice> port = openChosenPort();
    if (!port)
        return;
    // release() gives the device up to the handler; the dialog keeps no pointer of its own to it.
    m_handler = std::make_unique<QkivProtocolHandlerWLAN>(port.release(), QkivGlobal::DEVICE_SERIAL);
    connect(m_handler.get(), &QkivProtocolHandlerWLAN::receivedResponse, this, &WlanCommander::receivedResponse);
    showState();
    showSuccess("Opened port successful");
}

// Also runs when no port is open, at the end of execTool for instance, and then only resets the
// display.
void WlanCommander::closePort()
{
    // The flag implies a handler, so there is no null check. The result is ignored, because the
    // connection ends whatever the reader answers.
    if (std::exchange(m_commandMode, false))
        m_handler->stopCommandMode();
    // This also nulls the QPointer in sendFile and so ends a batch that is under way. It must come
    // before showState, which reads m_handler.
    m_handler.reset();
    m_ui->textBrowser->setEnabled(false);
    m_ui->textBrowser->clear();
    showState();
    refreshSerialPorts();
}

bool WlanCommander::checkConnected()
{
    if (!m_handler)
        showError(NotConnectedText);
    return m_handler != nullptr;
}

// Serves the button and also sendBatchLine, which calls it after a reboot line.
void WlanCommander::startStopCommandMode()
{
    if (!m_handler)
        infoAppendError(NotConnectedText);
    else if (m_commandMode)
        stopCommandMode();
    else
        startCommandMode();
}

// Needs an open port; startStopCommandMode has checked that.
void WlanCommander::startCommandMode()
{
    bool isNumber = false;
    // The whole text must be an unsigned number: "9600" gives 9600, while an empty text or "9600
    // Bd" clears isNumber.
    const quint32 baudRate = m_ui->baudComboBox->currentText().toUInt(&isNumber);
    if (!isNumber) {
        showError(tr("The entered baud rate is not valid"));
        return;
    }
    if (m_handler->startCommandMode(baudRate) != RES_OK) {
        showError(tr("Could not start the command mode at the connected device."));
        return;
    }
    // Set only after the reader has agreed, so a failure leaves the buttons as they were.
    m_commandMode = true;
    showState();
    // showState does not touch the output field. It is enabled here and disabled in closePort, so
    // the output stays readable after the command mode has stopped.
    m_ui->textBrowser->setEnabled(true);
    m_ui->textBrowser->clear();
    m_ui->commandLineEdit->setFocus();
    showSuccess("Started Command Mode");
}

void WlanCommander::stopCommandMode()
{
    // After a failure the mode still counts as active, so the button goes on offering to stop it.
    if (m_handler->stopCommandMode() != RES_OK) {
        showError(tr("Could not stop the command mode at the connected device."));
        return;
    }
    m_commandMode = false;
    showState();
    showSuccess("Stopped Command Mode");
}

void WlanCommander::sendCommand()
{
    const QString command = m_ui->commandLineEdit->text();
    if (!checkConnected() || command.isEmpty())
        return;
    // On failure the text stays in the field and can be sent again.
    if (m_handler->sendRequest(command + LineEnd) != RES_OK) {
        showError(tr("Could not send the command to the reader."));
        return;
    }
    m_ui->commandLineEdit->clear();
    m_ui->commandLineEdit->setFocus();
    showSuccess("Sent command " + command);
}

void WlanCommander::sendFile()
{
    const QString folder = Cache::d.value(BatchFolderKey, QDir::homePath()).toString();
    // A cancelled selection returns an empty name, which ends the method below.
    QFile file(QFileDialog::getOpenFileName(this, tr("Open Batch File"), folder, tr("Batch (*.bat)")));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    Cache::d.setValue(BatchFolderKey, QFileInfo(file).absolutePath());

    m_progressDialog->setText(tr("Send File"));
    m_progressDialog->show();
    // Between two lines the user may close the port, open another or leave the dialog.
    const QPointer<QkivProtocolHandlerWLAN> connection = m_handler.get();
    // The QPointer turns null with the handler it was taken from, so the rest of a file cannot go
    // to a port opened later. isVisible ends the loop when the dialog is left; exec() can return
    // only after that.
    while (connection && isVisible() && !file.atEnd()) {
        // The file is not opened in text mode, so "\r\n" stays in the line: it is sent as written,
        // and a blank line equals LineEnd. Passing a plain char pointer ends the line at its first
        // null byte.
        const QString line = QString::fromUtf8(file.readLine().constData());
        if (line.isEmpty() || line == LineEnd)
            continue;
        // Asked before sending, because the handler may be gone afterwards. The line is still
        // tried, so that a failed send is shown before the loop ends.
        const bool portIsGone = connection->deviceRemoved();
        sendBatchLine(line);
        if (portIsGone)
            break;
    }
    m_progressDialog->hide();
}

void WlanCommander::sendBatchLine(const QString& line)
{
    if (m_handler->sendRequest(line) != RES_OK) {
        showError(tr("Could not send the command \n\t%1\n to the reader.").arg(line));
        return;
    }
    // The port may be closed during this pause, so m_handler must not be used below without a new
    // check.
    QkivSleeper::MSleepAlive(BatchPauseMs);
    showSuccess("Sent command " + line);
    // Compares only the beginning, as the line still has its ending. startStopCommandMode checks
    // the handler itself.
    if (line.startsWith("reboot"))
        startStopCommandMode();
}

void WlanCommander::receivedResponse(const QString& text)
{
    if (!m_handler) // it was still on its way when the port closed
        return;
    // insertPlainText writes at the cursor, which the user may have moved. Appending instead would
    // start a new paragraph for each piece of an answer. The second move keeps the newest text in
    // view.
    m_ui->textBrowser->moveCursor(QTextCursor::End);
    m_ui->textBrowser->insertPlainText(text);
    m_ui->textBrowser->moveCursor(QTextCursor::End);
}

void WlanCommander::switchToBootloader()
{
    // operate is false only without a port, so the reader is reattached after a reported failure
    // too.
    if (operate(&QkivProtocolHandlerWLAN::switchToBootloader, tr("Switch To Booltoader"),
                tr("Could not switch to Bootloader.")))
        reattach(BootloaderWaitMs);
}

void WlanCommander::switchToUSB()
{
    if (operate(&QkivProtocolHandlerWLAN::switchToUSB, tr("Switch To USB"), tr("Could not switch to USB.")))
        reattach(UsbWaitMs);
}

void WlanCommander::doFactoryReset()
{
    operate(&QkivProtocolHandlerWLAN::doFactoryReset, tr("Do Factory Reset"), tr("Could not do a factory reset."));
}

void WlanCommander::switchToAdHoc()
{
    operate(&QkivProtocolHandlerWLAN::switchToAdHoc, tr("Switch To AdHoc"), tr("Could not switch to ad-hoc."));
}

// The buttons of these operations are disabled in command mode, so there is none to leave first.
bool WlanCommander::operate(Operation operation, const QString& progressText, const QString& failureText)
{
    if (!checkConnected())
        return false;
    m_progressDialog->show();
    m_progressDialog->setText(progressText);
    // The operation is a pointer to a handler method without parameters, so a further one needs
    // only a new caller with its two texts.
    if (std::invoke(operation, *m_handler) != RES_OK)
        showError(failureText);
    m_progressDialog->hide();
    return true;
}

void WlanCommander::reattach(uint waitMs)
{
    // Read first, because closePort destroys the handler that knows the name.
    const QString portName = m_handler->deviceName();
    closePort();
    requestAttach(portName, waitMs);
    // Deferred to the event loop, so that the running slot is finished before the dialog closes.
    QTimer::singleShot(0, this, &QDialog::accept);
}

void WlanCommander::helpRequested()
{
    Manuals::open("/doc/EN_UM - WLAN Reader.pdf", this, *this);
}

void WlanCommander::helpRequestedCommand()
{
    Manuals::open("/doc/EN_UM - WLAN - WiFly Command Reference.pdf", this, *this);
}

// Must be called after each change of m_handler or m_commandMode. With an open port outside
// command mode, for example, the baud rate and the four reader operations are enabled and the
// command line is not; starting command mode swaps the operations for the command line.
void WlanCommander::showState()
{
    const bool connected = m_handler != nullptr;
    m_ui->serialComboBox->setEnabled(!connected);
    m_ui->connectButton->setText(connected ? tr("Disconnect") : tr("Connect"));
    m_ui->startButton->setText(m_commandMode ? tr("Stop Command Mode") : tr("Start Command Mode"));
    m_ui->startButton->setIcon(QIcon(QkivGlobal::getButtonIconResourcePath(m_commandMode ? "stop" : "start")));
    setAllEnabled({m_ui->baudLabel, m_ui->baudComboBox, m_ui->startButton}, connected);
    setAllEnabled({m_ui->commandLineEdit, m_ui->sendButton, m_ui->sendFileButton}, m_commandMode);
    setAllEnabled({m_ui->bootloaderButton, m_ui->switchToUsbButton, m_ui->adHocButton, m_ui->factoryResetButton},
                  connected && !m_commandMode);
}

void WlanCommander::showSuccess(const QString& line)
{
    infoAppend(line);
    showOK();
}
