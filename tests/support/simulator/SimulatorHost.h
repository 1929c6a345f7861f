#pragma once

#include "QkivProtocolHandlerKIV.h"
#include "SimulatedReader.h"

/// A bare host for tests of the simulator itself: it sends requests written in hexadecimal and
/// collects what the reader sends on its own.
class SimulatorHost
{
public:
    static constexpr int PatienceMs = 30'000;

    /// Over the in-process pipe.
    explicit SimulatorHost(Sim::SimulatedReader& reader);
    /// Over TCP, or over a serial port when the address is a path.
    explicit SimulatorHost(const QString& address);

    QkivProtocolHandlerKIV& handler() { return *m_handler; }

    /// The reply as text: "OK", "OK 01-02" with a payload, a status such as "A2", or "none".
    QString ask(Kiv::Command command, const QByteArray& hexPayload = {});
    /// Runs an inventory until it has given this many reads, and returns these; fewer when they never came.
    QList<QkivGlobal::TagEvent> scan(int count);
    /// Collects everything that an idle reader has sent so far.
    void catchUp();

    QList<QkivGlobal::TagEvent> reads;
    QStringList notifications; ///< "id value", such as "4 02"
    QList<Kiv::ReaderState> states;
    int heartbeats = 0;

private:
    void open(std::unique_ptr<QIODevice> device, QkivGlobal::DeviceType type);

    std::unique_ptr<QkivProtocolHandlerKIV> m_handler;
};
