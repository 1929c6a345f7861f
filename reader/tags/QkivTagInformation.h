#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// What a tag tells about its chip. An empty field is unknown.
struct QkivTagInformation
{
    QString manufacturer;
    QString model;
    std::optional<int> userMemoryBytes;
    QByteArray serialNumber;
};
