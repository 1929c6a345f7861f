#include "RS485Commander.h"

#include "CloseGuard.h"
#include "FormFonts.h"
#include "QkivButtonIcons.h"
#include "QkivBytes.h"
#include "QkivDevices.h"
#include "ui_RS485Commander.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

constexpr int ReceiveWindowMs = 8000;
constexpr uint AttachWaitMs = 500;

enum class Sequel {
    None,
    Attach,
    Listen,
};

struct Choice
{
    const char* text;
    QkivRs485Frame::Command command;
    Sequel sequel;
};

constexpr Choice Choices[] = {
    {"0x00 - Deactivate", QkivRs485Frame::Deactivate, Sequel::None},
    {"0x01 - Activate", QkivRs485Frame::Activate, Sequel::None},
    {"0x01 - Activate and attach to Vesmira", QkivRs485Frame::Activate, Sequel::Attach},
    {"0x02 - Single Inventory", QkivRs485Frame::SingleInventory, Sequel::Listen},
    {"0x03 - Single Inventory Delayed", QkivRs485Frame::SingleInventoryDelayed, Sequel::Listen},
};

QString upperHex(const QByteArray& bytes)
{
    return bytes.toHex().toUpper();
}

} // namespace

RS485Commander::RS485Commander(ModelData* modelData, QWidget* parent)
    : SerialCommander("RS485 Commander", "RS485Commander", modelData, parent)
    , m_ui(std::make_unique<Ui_RS485CommanderClass>())
{
    m_ui->setupUi(this);
    for (const Choice& choice : Choices)
        m_ui->commandComboBox->addItem(choice.text);
    FormFonts::adapt(this);
    setInfoEdit(m_ui->infoEdit);
    setPortChoice(m_ui->serialComboBox);
    new CloseGuard(this, [this] { return !isEnabled(); });

    connect(m_ui->sendButton, &QPushButton::clicked, this, &RS485Commander::sendCommando);
    connect(m_ui->refreshButton, &QAbstractButton::clicked, this, &RS485Commander::refreshSerialPorts);
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->readerIdLineEdit, &QLineEdit::textChanged, this, &RS485Commander::readerIdChanged);
    connect(m_ui->commandComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &RS485Commander::commandChanged);
}

RS485Commander::~RS485Commander() = default;

QPixmap RS485Commander::icon()
{
    return QPixmap(QkivGlobal::getButtonIconResourcePath("serial"));
}

bool RS485Commander::execTool()
{
    clearInfo();
    refreshSerialPorts();
    buildCommand();
    return exec() != Rejected;
}

void RS485Commander::readerIdChanged(const QString& text)
{
    if (!m_ui->readerIdLineEdit->hasAcceptableInput())
        return;
    m_frame.readerId = QkivGlobal::stringToBytes(text);
    buildCommand();
}

void RS485Commander::commandChanged(int index)
{
    m_frame.command = Choices[index].command;
    buildCommand();
}

void RS485Commander::buildCommand()
{
    m_ui->commandBytesLineEdit->setText(QkivGlobal::bytesToString(m_frame.encode()));
}

void RS485Commander::sendCommando()
{
    if (!checkPortChosen())
        return;
    clearInfo();
    infoAppend("Trying to open port: " + m_ui->serialComboBox->currentText() + ", " + chosenPortName());
    const std::unique_ptr<QIODevice> port = openChosenPort();
    if (!port)
        return;
    infoAppend("Port opened...");
    infoAppend({});
    if (!writeFrame(*port))
        return;

    const Sequel sequel = Choices[m_ui->commandComboBox->currentIndex()].sequel;
    if (sequel == Sequel::Listen)
        listAnswers(*port);
    port->close();
    if (sequel == Sequel::Attach) {
        requestAttach(chosenPortName(), AttachWaitMs);
        accept();
    }
}

bool RS485Commander::writeFrame(QIODevice& port)
{
    const QByteArray bytes = m_frame.encode();
    infoAppend("Trying to send the data: " + upperHex(bytes));
    if (port.write(bytes) != bytes.size() || !QkivDevices::drain(port)) {
        infoAppendError("Could not send data to device..");
        return false;
    }
    infoAppend("Sent data successfully...");
    showOK();
    return true;
}

void RS485Commander::listAnswers(QIODevice& port)
{
    setEnabled(false);
    infoAppend("\nWaiting for data to receive...\n\n----");

    QByteArray received;
    QElapsedTimer stopwatch;
    stopwatch.start();
    const auto takeChunk = [&] {
        const QByteArray chunk = port.readAll();
        received += chunk;
        if (!chunk.isEmpty())
            infoAppend(QString("After %1ms: %2").arg(stopwatch.elapsed()).arg(upperHex(chunk)));
    };

    QEventLoop receiving;
    bool portLost = false;
    connect(&port, &QIODevice::readyRead, &receiving, takeChunk);
    QkivDevices::watchForLoss(port, [&] {
        portLost = true;
        receiving.quit();
    });
    QTimer::singleShot(ReceiveWindowMs, Qt::PreciseTimer, &receiving, &QEventLoop::quit);
    takeChunk();
    receiving.exec();
    port.disconnect();

    infoAppend("----\n\nReceived data: \n" + upperHex(received));
    if (portLost)
        infoAppendError("Lost the port...");
    setEnabled(true);
}
