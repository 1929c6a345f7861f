#pragma once

#include <QObject>

#include <memory>

class QSettings;

/// The user's application preferences. They are read before main runs, live in memory, and are
/// written by storeSettings() and at exit. Times are in milliseconds.
class Settings : public QObject
{
    Q_OBJECT

public:
    static Settings* const d;

    Settings();
    ~Settings() override;

    void readSettings();
    void storeSettings();

    quint32 refreshRate() const { return m_refreshRate; }
    void setRefreshRate(quint32 ms) { m_refreshRate = ms; }

    bool attachReaderAutomatically() const { return m_attachReaderAutomatically; }
    void setAttachReaderAutomatically(bool on);

    bool multiplexOn() const { return m_multiplexOn; }
    void setMultiplexOn(bool on) { m_multiplexOn = on; }
    quint32 multiplexTime() const { return m_multiplexTime; }
    void setMultiplexTime(quint32 ms) { m_multiplexTime = ms; }

    bool parseTagIds() const { return m_parseTagIds; }
    void setParseTagIds(bool on) { m_parseTagIds = on; }

    bool ttlOn() const { return m_ttlOn; }
    void setTtlOn(bool on) { m_ttlOn = on; }
    quint32 ttlInactive() const { return m_ttlInactive; }
    void setTtlInactive(quint32 ms) { m_ttlInactive = ms; }
    quint32 ttlOutOfRange() const { return m_ttlOutOfRange; }
    void setTtlOutOfRange(quint32 ms) { m_ttlOutOfRange = ms; }
    quint32 ttlDelete() const { return m_ttlDelete; }
    void setTtlDelete(quint32 ms) { m_ttlDelete = ms; }

    bool readBeepOn() const { return m_readBeepOn; }
    void setReadBeep(bool on);
    quint32 readBeepType() const { return m_readBeepType; }
    void setReadBeepType(quint32 soundIndex);
    quint32 readBeepParallel() const { return m_readBeepParallel; }
    void setReadBeepParallel(quint32 count);

    /// Scheme and host of the online map. It is set only by editing the file.
    QString mapBaseUrl() const;

    // These two belong to the running process and are not stored.
    bool traceOn() const { return m_traceOn; }
    void setTraceOn(bool on) { m_traceOn = on; }
    int traceLevel() const { return m_traceLevel; }
    void setTraceLevel(int level) { m_traceLevel = level; }

signals:
    /// Follows every call of the setter, also one that changes nothing.
    void automaticallyAttachChanged(bool on);
    /// One of the three beep values has changed.
    void readBeepChanged(bool on);

private:
    template <typename Visitor>
    void forEachStoredValue(Visitor visit);
    template <typename T>
    void changeBeepValue(T& member, T value);

    static Settings m_instance;

    std::unique_ptr<QSettings> m_file;
    quint32 m_refreshRate = 100;
    bool m_attachReaderAutomatically = true;
    bool m_multiplexOn = false;
    quint32 m_multiplexTime = 500;
    bool m_parseTagIds = false;
    bool m_ttlOn = true;
    quint32 m_ttlInactive = 2000;
    quint32 m_ttlOutOfRange = 5000;
    quint32 m_ttlDelete = 15000;
    bool m_readBeepOn = false;
    quint32 m_readBeepType = 0;
    quint32 m_readBeepParallel = 10;
    bool m_traceOn = false;
    int m_traceLevel = 0;
};
