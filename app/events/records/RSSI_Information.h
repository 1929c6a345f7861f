#pragma once

#include "TagEventInformation.h"

#include <QVector>

/// How strongly the tag was heard: overall, in percent, and on each of the reader's receive channels.
class RSSI_Information : public TagEventInformation
{
public:
    static constexpr uint Id = 1;

    /// One measured channel, with the range that the reader declares for it.
    struct CHANNEL
    {
        QString name;
        int min = 0;
        int max = 0;
        int value = 0;
        QString unit;
    };

    explicit RSSI_Information(uchar percent = 0);

    uchar percent() const { return m_percent; }
    const QVector<CHANNEL>& getChannels() const { return m_channels; }
    void addChannel(const QString& name, int min, int max, int value, const QString& unit);

    friend QDataStream& operator<<(QDataStream& out, const RSSI_Information& record);
    friend QDataStream& operator>>(QDataStream& in, RSSI_Information& record);

private:
    uchar m_percent;
    QVector<CHANNEL> m_channels;
};

Q_DECLARE_TYPEINFO(RSSI_Information::CHANNEL, Q_MOVABLE_TYPE);

QDataStream& operator<<(QDataStream& out, const RSSI_Information::CHANNEL& channel);
QDataStream& operator>>(QDataStream& in, RSSI_Information::CHANNEL& channel);

Q_DECLARE_METATYPE(RSSI_Information)
