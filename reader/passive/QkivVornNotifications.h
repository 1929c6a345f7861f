#pragma once

#include <QVariant>

/// The names and values of the passive family's notifications, by Kiv::Notification id.
namespace QkivVornNotifications {

/// Empty for an unknown id.
QString name(uchar id);

/// Invalid for an unknown id or a value of the wrong length. The two reflected-power notifications
/// give a QByteArray in QDataStream form: quint8 antenna, for the error a bool, then a qint32 in
/// hundredths of a dBm.
QVariant decode(uchar id, const QByteArray& value);

} // namespace QkivVornNotifications
