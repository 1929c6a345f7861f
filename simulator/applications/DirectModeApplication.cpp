/*
 * Lets simulated readers in one process hear each other's frames. send() checks a host's request
 * and queues the frame to the other listeners in the shared list. In each listener's own thread
 * hear() then reports it to that reader's host twice, as a scrambled radio frame and as a plain
 * message. The mutex guards the list, while a frame is handled without it.
 */
#include "DirectModeApplication.h"

#include "InventoryFeature.h"

#include <QMutex>

namespace Sim {

namespace {

constexpr quint8 SendMacFrame = 0x01;
constexpr quint8 RadioFrameReport = 0x01;
constexpr quint8 MacMessageReport = 0x02;

constexpr quint8 Broadcast = 0;
constexpr quint8 LastMacType = 2;
constexpr int AddressSize = 4;

constexpr quint8 MacProtocol = 0x01;
constexpr quint8 DataFrame = 3;
constexpr quint8 BroadcastFrame = 4;
constexpr char ScrambleByte = 0x5A;

constexpr quint8 HardwareId = 0x0B;
constexpr qint16 Rssi = -70;
constexpr quint8 LinkQuality = 45;

/// Each listener lives in its own device's thread.
struct Air
{
    QMutex mutex;
    QList<DirectModeApplication*> listeners;
};

Air& air()
{
    static Air shared;
    return shared;
}

} // namespace

DirectModeApplication::DirectModeApplication(SimulatedDevice& device)
    : DeviceFeature(device)
{
    serve(Command::Application, &DirectModeApplication::send);
    const QMutexLocker lock(&air().mutex);
    air().listeners.append(this);
}

DirectModeApplication::~DirectModeApplication()
{
    const QMutexLocker lock(&air().mutex);
    air().listeners.removeOne(this);
}

void DirectModeApplication::hear(const MacFrame& frame)
{
    // Frames that arrive while no inventory runs are dropped, not kept for later.
    if (!device().feature<InventoryFeature>().isScanning())
        return;

    QkivByteWriter onAir;
    onAir.u8(MacProtocol).u8(frame.type == Broadcast ? BroadcastFrame : DataFrame);
    QByteArray scrambled = onAir.raw(frame.source).raw(frame.destination).raw(frame.data).bytes();
    // XOR with one fixed byte turns 0x03 into 0x59, and a second pass restores it.
    for (char& byte : scrambled)
        byte ^= ScrambleByte;
    QkivByteWriter radio;
    radio.u8(RadioFrameReport).u8(++m_frameCount).u8(HardwareId).u16(Rssi).u8(LinkQuality).raw(scrambled);
    device().sendInterrupt(Command::ApplicationInterrupt, radio.bytes());

    QkivByteWriter mac;
    mac.u8(MacMessageReport).u8(frame.data.size()).u16(Rssi).u8(LinkQuality).raw(frame.source);
    // The flag tells the host whether the frame was meant for this reader; frames for others are
    // reported too.
    mac.flag(frame.destination == address()).raw(frame.destination).raw(frame.data);
    device().sendInterrupt(Command::ApplicationInterrupt, mac.bytes());
}

DeviceReply DirectModeApplication::send(QkivByteReader& request)
{
    const quint8 code = request.u8();
    // Braces evaluate their elements from left to right, which the reads rely on: destination,
    // type, data. Function arguments in parentheses would not guarantee this order.
    const MacFrame frame{address(), request.blob(), request.u8(), request.blob()};
    if (!request.complete() || code != SendMacFrame || frame.destination.size() != AddressSize ||
        frame.type > LastMacType)
        return Status::InvalidArgument;

    // The destructor takes the same lock, so no listener leaves during the loop. Queued calls run
    // later, hence the copied frame, and Qt drops them if the device is destroyed first.
    const QMutexLocker lock(&air().mutex);
    for (DirectModeApplication* listener : qAsConst(air().listeners)) {
        if (listener != this)
            QMetaObject::invokeMethod(
                &listener->device(), [=] { listener->hear(frame); }, Qt::QueuedConnection);
    }
    return Status::Ok;
}

QByteArray DirectModeApplication::address() const
{
    return QkivByteWriter().u32(identity().serialNumber).bytes();
}

} // namespace Sim
