#pragma once

#include <QIODevice>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>

namespace Sim {

/// The device's end of a pseudo-terminal. A host may close and reopen the other end at will; as on
/// a serial line, what is written while nobody listens is lost. Closing this end hangs the host up.
class PseudoTerminal : public QIODevice
{
public:
    /// Throws a SimulatorError when the system has none to give.
    PseudoTerminal();
    ~PseudoTerminal() override;

    /// What a host opens as a serial port.
    QString path() const { return m_path; }

    void close() override;
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_incoming.size() + QIODevice::bytesAvailable(); }
    qint64 bytesToWrite() const override { return m_outgoing.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void receive();
    void transmit();
    void setHostPresent(bool present);

    int m_descriptor = -1;
    QString m_path;
    QByteArray m_incoming;
    QByteArray m_outgoing;
    std::unique_ptr<QSocketNotifier> m_readable;
    std::unique_ptr<QSocketNotifier> m_writable;
    QTimer m_hostSearch; // the system announces that a host has left, but not that one has come
};

} // namespace Sim
