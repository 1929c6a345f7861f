#include "JaskelTexts.h"

#include <QStringList>

#include <algorithm>

namespace Jaskel {
namespace {

constexpr int AddressSize = 4;
constexpr int ReservedSize = 12;
constexpr char ReservedByte = '\xFF';
constexpr quint8 Dial = 0x01;

constexpr int LatitudeSize = 10;
constexpr int LatitudeDegreeDigits = 2;
constexpr int LongitudeSize = 11;
constexpr int LongitudeDegreeDigits = 3;
constexpr int TimestampFieldSize = 2;

/// Empty unless the text is that many decimal numbers.
QVector<quint16> numbersIn(const QString& text, QChar separator, int count)
{
    QVector<quint16> numbers;
    for (const QString& part : text.split(separator)) {
        bool ok = false;
        numbers << part.toUShort(&ok);
        if (!ok)
            return {};
    }
    return numbers.size() == count ? numbers : QVector<quint16>();
}

QByteArray lowBytes(const QVector<quint16>& numbers)
{
    QByteArray bytes;
    for (const quint16 number : numbers)
        bytes += static_cast<char>(number);
    return bytes;
}

/// Each byte as a decimal number of at least that many digits.
QString joinBytes(const QByteArray& bytes, QChar separator, int digits = 1)
{
    QStringList parts;
    for (const char byte : bytes)
        parts << QString::number(static_cast<uchar>(byte)).rightJustified(digits, '0');
    return parts.join(separator);
}

QString stopReasonText(quint16 word)
{
    static const QStringList reasonOfBit{"ConnectionIdle, ", "PowerOnError, ",   "AtCommErrors, ", "StateError, ",
                                         "SleepForced, ",    "NoConnection, ",   "State=IDLE, ",   "IDLE_INFO, ",
                                         "CONNECT_EST, ",    "State=POWER_OFF, "};
    QString text;
    for (int bit = 0; bit < reasonOfBit.size(); ++bit) {
        if (word & (1 << bit))
            text += reasonOfBit[bit];
    }
    return text;
}

/// The registration status of 3GPP TS 27.007.
QString regStatusToString(quint8 status)
{
    static const QStringList names{"NOT_REGISTERED",      "REGISTERED_HOME", "NOT_REGISTERED_SEARCHING",
                                   "REGISTRATION_DENIED", "UNKNOWN",         "ROAMING"};
    return names.value(status, "UNDEFINED");
}

} // namespace

QString versionText(const QByteArray& payload)
{
    return "Version " + joinBytes(payload, '.');
}

QString dateText(const QByteArray& payload)
{
    quint8 day = 0;
    quint8 month = 0;
    quint16 year = 0;
    QkivPayload::unpack(payload, day, month, year);
    return QString::asprintf("%02d.%02d.%04d", day, month, year);
}

std::optional<QByteArray> parseDate(const QString& text)
{
    const QVector<quint16> date = numbersIn(text, '.', 3);
    if (date.isEmpty())
        return std::nullopt;
    return QkivPayload::pack(static_cast<quint8>(date[0]), static_cast<quint8>(date[1]), date[2]);
}

QString timeText(const QByteArray& payload)
{
    return joinBytes(payload, ':', 2);
}

std::optional<QByteArray> parseTime(const QString& text)
{
    const QVector<quint16> time = numbersIn(text, ':', 3);
    return time.isEmpty() ? std::nullopt : std::optional(lowBytes(time));
}

QString timeText(ScheduleTime time)
{
    return time.isUsed() ? timeText(QkivPayload::pack(time.hour, time.minute)) : "00:00";
}

std::optional<ScheduleTime> parseScheduleTime(const QString& text)
{
    const QVector<quint16> time = numbersIn(text, ':', 2);
    if (time.isEmpty())
        return std::nullopt;
    return ScheduleTime{static_cast<quint8>(time[0]), static_cast<quint8>(time[1])};
}

QString plainText(const QByteArray& payload)
{
    return QString::fromLatin1(payload.constData());
}

QByteArray phoneCall(const QString& number)
{
    return QkivPayload::pack(Dial, number.toLatin1(), quint8{0});
}

QString gsmInformationText(const QByteArray& payload)
{
    quint16 stopReasons = 0;
    quint8 gsmStatus = 0;
    quint8 gprsStatus = 0;
    QByteArray simId;
    QkivPayload::unpack(payload, stopReasons, gsmStatus, gprsStatus, simId);
    return QString("Stop Reason: %1\nGSM Status: %2\nGPRS Status: %3\nSIM ID: %4")
        .arg(stopReasonText(stopReasons), regStatusToString(gsmStatus), regStatusToString(gprsStatus),
             plainText(simId));
}

Endpoint Endpoint::fromPayload(const QByteArray& payload)
{
    QkivByteReader in(payload);
    const QString address = joinBytes(in.raw(AddressSize), '.');
    in.raw(ReservedSize);
    return {address, in.u16()};
}

std::optional<QByteArray> Endpoint::toPayload() const
{
    const QVector<quint16> groups = numbersIn(address, '.', AddressSize);
    if (groups.isEmpty() || *std::max_element(groups.begin(), groups.end()) > 0xFF)
        return std::nullopt;
    return QkivPayload::pack(lowBytes(groups), QByteArray(ReservedSize, ReservedByte), port);
}

std::optional<GpsPosition> GpsPosition::fromPayload(const QByteArray& payload)
{
    const QString record = plainText(payload);
    if (record.isEmpty())
        return std::nullopt;
    const auto field = [&record](int index) {
        return record.mid(LatitudeSize + LongitudeSize + index * TimestampFieldSize, TimestampFieldSize);
    };
    return GpsPosition{record.left(LatitudeSize).insert(LatitudeDegreeDigits, ' '),
                       record.mid(LatitudeSize, LongitudeSize).insert(LongitudeDegreeDigits, ' '),
                       QString("%1.%2.%3 %4:%5:%6").arg(field(2), field(1), field(0), field(3), field(4), field(5))};
}

QString GpsPosition::text() const
{
    return QString("%1 %2\nTimestamp: %3 (GMT+0:00)").arg(latitude, longitude, timestamp);
}

// The position came over the air, so it must not be able to add to the address.
QUrl GpsPosition::mapUrl(const QString& baseUrl) const
{
    const QByteArray query = QUrl::toPercentEncoding(latitude + ' ' + longitude, " ").replace(' ', '+');
    return QUrl(baseUrl + "/maps?q=" + query);
}

} // namespace Jaskel
