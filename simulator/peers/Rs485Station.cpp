/*
 * Listens on the line for RS485 frames and obeys those with its own id. Each received byte goes
 * through take, which passes the command of a matching frame to carryOut; that switches the
 * activation or sends tag ids.
 */
#include "Rs485Station.h"

#include "QkivRs485Frame.h"
#include "TagPopulation.h"

namespace Sim {

namespace {
constexpr int InventoryDelayMs = 1000;
}

void Rs485Station::configure(ScriptFields& fields)
{
    if (const auto id = fields.take("rs485Id"))
        joinLine(id->bytes(QkivRs485Frame::ReaderIdSize));
}

void Rs485Station::joinLine(const QByteArray& readerId)
{
    m_readerId = readerId;
    m_activated = false;
    device().onBytes([this](const QByteArray& received) {
        for (const char byte : received)
            take(byte);
        // Evaluated after the bytes are taken, so a frame that changes the activation already
        // decides the result for its own chunk.
        return !m_activated;
    });
}

void Rs485Station::take(char byte)
{
    // A window that slides by one byte finds a frame at any offset, even after noise or across
    // chunks.
    m_recent = m_recent.right(QkivRs485Frame::Size - 1) + byte;
    QkivByteReader fields(m_recent.mid(QkivRs485Frame::MarkSize));
    const QkivRs485Frame frame{fields.raw(QkivRs485Frame::ReaderIdSize), fields.u8()};
    // Encoding the fields again and comparing the whole window also checks the parts that were not
    // read out.
    if (frame.encode() != m_recent)
        return;
    frames << m_recent;
    if (frame.readerId == m_readerId)
        carryOut(frame.command);
}

void Rs485Station::carryOut(quint8 command)
{
    switch (command) {
    case QkivRs485Frame::Deactivate:
    case QkivRs485Frame::Activate:
        m_activated = command == QkivRs485Frame::Activate;
        break;
    case QkivRs485Frame::SingleInventory:
        sendTagIds();
        break;
    case QkivRs485Frame::SingleInventoryDelayed:
        // The tags are looked up when the delay of 1000 ms is over, so those present then are
        // reported.
        device().after(InventoryDelayMs, [this] { sendTagIds(); });
        break;
    }
}

void Rs485Station::sendTagIds()
{
    for (const SimulatedTag& tag : device().feature<TagPopulation>().tags()) {
        if (tag.reach.present)
            device().sendBytes(QkivByteWriter().blob(tag.id()).bytes());
    }
}

} // namespace Sim
