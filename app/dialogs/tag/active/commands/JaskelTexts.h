#pragma once

#include "JaskelRecords.h"

#include <QUrl>

#include <optional>

/// The GSM/GPS tag's payloads that are shown and entered as text. A parser gives nothing for a text
/// that is not valid; dates and times need only consist of numbers.
namespace Jaskel {

QString versionText(const QByteArray& payload);

QString dateText(const QByteArray& payload);
std::optional<QByteArray> parseDate(const QString& text);

QString timeText(const QByteArray& payload);
std::optional<QByteArray> parseTime(const QString& text);
/// "00:00" for a time that is not used.
QString timeText(ScheduleTime time);
std::optional<ScheduleTime> parseScheduleTime(const QString& text);

/// Latin-1, up to the first zero byte.
QString plainText(const QByteArray& payload);
QByteArray phoneCall(const QString& number);

QString gsmInformationText(const QByteArray& payload);

struct Endpoint
{
    QString address;
    quint16 port;

    static Endpoint fromPayload(const QByteArray& payload);
    /// Nothing unless the address is four numbers up to 255.
    std::optional<QByteArray> toPayload() const;
};

struct GpsPosition
{
    QString latitude; ///< with a blank behind the degrees, as the longitude
    QString longitude;
    QString timestamp;

    /// Nothing when the tag holds no valid position.
    static std::optional<GpsPosition> fromPayload(const QByteArray& payload);
    QString text() const;
    QUrl mapUrl(const QString& baseUrl) const;
};

} // namespace Jaskel
