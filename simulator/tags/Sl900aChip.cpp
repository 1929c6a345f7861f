/*
 * Answers the sensor command of an SL900A with one word made of error flag, range and measured
 * value. Other air commands go to Gen2Chip.
 */
#include "Sl900aChip.h"

#include "ScriptFields.h"

namespace Sim {
namespace {

constexpr quint32 Model = 0xE202F900;
constexpr int UserBytes = 1052;
constexpr quint16 RangeErrorBit = 0x8000;
constexpr int RangeShift = 10;
constexpr quint8 MaxRange = 0x1F;
constexpr quint16 MaxValue = 0x03FF;

} // namespace

Sl900aChip::Sl900aChip()
    : Gen2Chip(Model, UserBytes)
{
}

void Sl900aChip::configure(ScriptFields& fields)
{
    Gen2Chip::configure(fields);
    // Scripts are held to ten bits here, but code can set the public members to anything, so the
    // answer masks them again.
    if (const auto value = fields.take("sensorValue"))
        sensorValue = static_cast<quint16>(value->integer(0, MaxValue));
    if (const auto value = fields.take("range"))
        range = static_cast<quint8>(value->integer(0, MaxRange));
    fields.read("rangeError", rangeError);
    sensorValues.configure(fields, "sensorValues");
}

DeviceReply Sl900aChip::airCommand(Kiv::AirCommand command, const QByteArray& bits, const QByteArray& password)
{
    if (command != Kiv::AirCommand::Sl900aGetSensorValue)
        return Gen2Chip::airCommand(command, bits, password);
    if (!accepts(password))
        return Status::WrongPassword;
    // Moves on after the password check, so a refused command uses up no value.
    sensorValues.advance(sensorValue);
    // Bit 15 is the error, bits 10 to 14 the range and the rest the value: range 3 and value 600
    // give 0x0C00 | 0x0258 = 0x0E58, or 0x8E58 with the error.
    return QkivByteWriter().u16((rangeError ? RangeErrorBit : 0) | (range & MaxRange) << RangeShift |
                                (sensorValue & MaxValue));
}

} // namespace Sim
