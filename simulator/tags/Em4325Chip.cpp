/*
 * Answers the sensor command of an EM4325 with the temperature, optionally preceded by the UID,
 * and leaves other air commands to Gen2Chip. A sample is kept between commands, so a reader gets
 * the old value until it asks for a new one.
 */
#include "Em4325Chip.h"

#include "ScriptFields.h"

namespace Sim {
namespace {

constexpr quint32 Model = 0xE200B040;
constexpr int UserBytes = 384;
constexpr quint8 SendUidBit = 0x80;
constexpr quint8 NewSampleBit = 0x40;
constexpr int UidSize = 8;
constexpr double DegreesPerStep = 0.25;
constexpr double LowestTemperature = -64;
constexpr double HighestTemperature = 63.75;
constexpr quint16 TemperatureMask = 0x01FF;

} // namespace

Em4325Chip::Em4325Chip()
    : Gen2Chip(Model, UserBytes)
{
}

void Em4325Chip::configure(ScriptFields& fields)
{
    Gen2Chip::configure(fields);
    fields.read("temperature", temperature);
    temperatures.configure(fields, "temperatures");
    fields.read("utc", utc);
}

DeviceReply Em4325Chip::airCommand(Kiv::AirCommand command, const QByteArray& bits, const QByteArray& password)
{
    if (command != Kiv::AirCommand::Em4325GetSensorData)
        return Gen2Chip::airCommand(command, bits, password);
    if (!accepts(password))
        return Status::WrongPassword;

    const quint8 options = QkivByteReader(bits).u8();
    // The first command has nothing to repeat and samples even without the bit. The series moves
    // on only here, so repeated answers do not use up its values.
    if (!m_lastSample || (options & NewSampleBit)) {
        temperatures.advance(temperature);
        m_lastSample = std::clamp(temperature, LowestTemperature, HighestTemperature);
    }
    QkivByteWriter answer;
    // Cut or zero-filled to eight bytes, because a script can set a TID of another length.
    if (options & SendUidBit)
        answer.raw(memory(Bank::Tid).leftJustified(UidSize, '\0', true));
    // The temperature is a nine-bit two's complement number of quarter degrees: 21.5 gives 86 or
    // 0x0056, and -1 gives -4, masked to 0x01FC. The limits of -64 and 63.75 are -256 and 255
    // steps, just what nine bits hold.
    return answer.u16(qRound(*m_lastSample / DegreesPerStep) & TemperatureMask).u16(0).u32(utc);
}

} // namespace Sim
