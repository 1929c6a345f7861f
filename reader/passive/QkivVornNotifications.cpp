/*
 * Turns a notification's id and raw bytes into a display name and a typed value. decode() lets
 * readValue() pick the layout by id, then keeps the result only if the bytes were used up exactly.
 */
#include "QkivVornNotifications.h"

#include "QkivByteReader.h"
#include "QkivCommands.h"

#include <QDataStream>

namespace {

QByteArray reflectedPower(QkivByteReader& in, bool withErrorFlag)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << in.u8();
    if (withErrorFlag)
        out << in.flag();
    // Widened so that the stream writes four bytes: 0xFF38 is -200 and goes out as 0xFFFFFF38.
    out << qint32{in.s16()};
    return bytes;
}

QVariant readValue(uchar id, QkivByteReader& in)
{
    using namespace Kiv::Notification;
    switch (id) {
    case AntennaPower:
        return in.flag();
    case Frequency:
        return in.u24();
    // Reads nothing, so only an empty value passes the check in decode().
    case InventoryEnd:
        return true;
    case LbtRssi:
        return int{in.s16()};
    case AntennaChanged:
        return int{in.u8()};
    case ReflectedPower:
    case ReflectedPowerError:
        return reflectedPower(in, id == ReflectedPowerError);
    default:
        return {};
    }
}

} // namespace

QString QkivVornNotifications::name(uchar id)
{
    static const QStringList names = {
        "Antenna Power",           "Frequency",          "Inventory End", "LBT RSSI Value",
        "Antenna channel changed", "RFP Value measured", "RFP Error"};
    // The id is the index, so the names must stay in id order.
    return names.value(id);
}

QVariant QkivVornNotifications::decode(uchar id, const QByteArray& value)
{
    QkivByteReader in(value);
    const QVariant decoded = readValue(id, in);
    return in.complete() ? decoded : QVariant();
}
