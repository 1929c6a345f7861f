/*
 * Turns the numeric trigger and state fields of a tag read into display text.
 */
#include "QkivTagReadEvent.h"

#include <QStringList>

QString QkivGlobal::triggerToString(quint32 triggerId)
{
    static const QStringList bitNames = {"Button", "Motion", "Temperature", "Low Battery"};
    QStringList names;
    // Stops once no set bits remain; 0x11 gives "Button, Bit 4", since bit 4 has no name.
    for (int bit = 0; triggerId != 0; ++bit, triggerId >>= 1) {
        if (triggerId & 1)
            names << (bit < bitNames.size() ? bitNames[bit] : "Bit " + QString::number(bit));
    }
    return names.isEmpty() ? QStringLiteral("None") : names.join(", ");
}

QString QkivGlobal::tagStateToString(ushort state)
{
    return QString::asprintf("0x%04X", state);
}
