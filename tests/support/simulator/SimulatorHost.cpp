/*
 * Connects a protocol handler to a simulated reader over a pipe, TCP or a serial port, and turns
 * the traffic into values that a test can compare. open() ties the handler's signals to the public
 * lists; ask() does one request, and scan() and catchUp() build on it.
 */
#include "SimulatorHost.h"

#include "DeviceLink.h"
#include "QkivBytes.h"
#include "QkivDevices.h"

#include <QHostAddress>
#include <QTest>

SimulatorHost::SimulatorHost(Sim::SimulatedReader& reader)
{
    open(reader.openPipe(), QkivGlobal::DEVICE_PIPE);
}

SimulatorHost::SimulatorHost(const QString& address)
{
    constexpr int BaudRate = 115200;
    if (Sim::deviceTypeOf(address) == QkivGlobal::DEVICE_SERIAL) {
        open(QkivDevices::openSerial(address, BaudRate), QkivGlobal::DEVICE_SERIAL);
    } else {
        // The part before the first colon has to be a numeric address, since QHostAddress looks up
        // no names.
        open(QkivDevices::openTcp(QHostAddress(address.section(':', 0, 0)), address.section(':', 1).toUShort()),
             QkivGlobal::DEVICE_TCP);
    }
}

void SimulatorHost::open(std::unique_ptr<QIODevice> device, QkivGlobal::DeviceType type)
{
    using Handler = QkivProtocolHandlerKIV;
    if (!device)
        qFatal("The simulated reader cannot be opened.");
    // release() hands the device over to the handler; this class does not delete it.
    m_handler = std::make_unique<Handler>(device.release(), type);
    m_handler->setTimeOut(PatienceMs);
    // The lambdas hold this, so the host must stay where it was built.
    QObject::connect(&handler(), &Handler::tagEvent, [this](const QkivGlobal::TagEvent& read) { reads << read; });
    QObject::connect(&handler(), &Handler::stateChanged, [this](Kiv::ReaderState state) { states << state; });
    QObject::connect(&handler(), &Handler::heartBeat, [this] { ++heartbeats; });
    QObject::connect(&handler(), &Handler::notification, [this](quint8 id, const QByteArray& value) {
        notifications << QString("%1 %2").arg(id).arg(QString(value.toHex('-').toUpper())).trimmed();
    });
}

QString SimulatorHost::ask(Kiv::Command command, const QByteArray& hexPayload)
{
    const QkivReply reply = m_handler->request(command, Sim::hexBytes(hexPayload));
    // Has to come first, as the next branch dereferences the status.
    if (!reply.status)
        return "none";
    if (!reply.ok())
        return QString::asprintf("%02X", static_cast<quint8>(*reply.status));
    return reply.payload.isEmpty() ? "OK" : "OK " + QkivGlobal::bytesToString(reply.payload);
}

QList<QkivGlobal::TagEvent> SimulatorHost::scan(int count)
{
    reads.clear();
    ask(Kiv::Command::StartInventory);
    // A timeout is no failure here: the caller gets the reads that came.
    std::ignore = QTest::qWaitFor([&] { return reads.size() >= count; }, PatienceMs);
    ask(Kiv::Command::StopInventory);
    // Takes in reads that are still under way, so that they do not turn up in the next scan.
    catchUp();
    return reads.mid(0, count);
}

void SimulatorHost::catchUp()
{
    // What came before a reply is queued by now. One pass may deliver only a part of it.
    ask(Kiv::Command::GetState);
    // Ends after a round that brings nothing new: counts of 0, 3, 5 and 5 make three rounds.
    // States and heartbeats do not prolong it.
    int before = 0;
    do {
        before = reads.size() + notifications.size();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    } while (reads.size() + notifications.size() != before);
}
