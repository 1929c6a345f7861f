#include "SerialCommander.h"

#include "Jobs.h"
#include "PlainMessageBox.h"
#include "QkivDevices.h"
#include "QkivSerialPortList.h"

#include <QComboBox>

namespace {
constexpr int BaudRate = 115200;
}

SerialCommander::SerialCommander(const QString& name, const QString& traceName, ModelData* modelData, QWidget* parent)
    : QDialog(parent)
    , Tool(name, modelData)
    , QkivTraceModule(traceName)
{
}

void SerialCommander::refreshSerialPorts()
{
    const QString chosen = chosenPortName();
    m_portChoice->clear();
    for (const QkivSerialPortEntry& port : QkivSerialPortList::ports()) {
        m_portChoice->addItem(port.description, port.name);
        if (port.name == chosen)
            m_portChoice->setCurrentIndex(m_portChoice->count() - 1);
    }
}

bool SerialCommander::checkPortChosen()
{
    const bool chosen = m_portChoice->currentIndex() >= 0;
    if (!chosen)
        showError(tr("No serial port selected!"));
    return chosen;
}

QString SerialCommander::chosenPortName() const
{
    return m_portChoice->currentData().toString();
}

std::unique_ptr<QIODevice> SerialCommander::openChosenPort()
{
    std::unique_ptr<QIODevice> port = QkivDevices::openSerial(chosenPortName(), BaudRate);
    if (!port)
        infoAppendError("Could not open port...");
    return port;
}

void SerialCommander::requestAttach(const QString& portName, uint waitMs)
{
    Jobs::request(this, Jobs::waitForSpecifiedTimeWithDialog("Opening reader...", waitMs, parentWidget()));
    Jobs::request(this, Jobs::addReader(QkivGlobal::DEVICE_SERIAL, portName));
}

void SerialCommander::showError(const QString& text)
{
    error(text);
    PlainMessageBox::critical(this, tr("Error"), text);
}
