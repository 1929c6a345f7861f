#pragma once

#include <QMetaType>
#include <QString>

/// A named value that a reader reports beside its tag reads.
class InfoEvent
{
public:
    InfoEvent() = default;
    InfoEvent(const QString& key, const QString& value)
        : m_key(key)
        , m_value(value)
    {
    }
    InfoEvent(const InfoEvent&) = default;
    InfoEvent& operator=(const InfoEvent&) = default;
    virtual ~InfoEvent() = default;

    QString key() const { return m_key; }
    QString value() const { return m_value; }

private:
    QString m_key;
    QString m_value;
};

Q_DECLARE_METATYPE(InfoEvent)
