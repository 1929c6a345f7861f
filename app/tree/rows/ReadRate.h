#pragma once

#include <QElapsedTimer>
#include <QString>

/// Reads per second over the time in which a scan ran, leaving out its pauses.
class ReadRate
{
public:
    /// Forgets the time and the maximum of the previous scan.
    void reset();
    void resume() { m_stretch.start(); }
    void pause();
    bool isRunning() const { return m_stretch.isValid(); }

    void update(quint64 readCount);
    /// The same, as at the moment when the timer was started.
    void update(quint64 readCount, const QElapsedTimer& now);
    void keepMaximum() { m_maximum = qMax(m_maximum, m_current); }

    /// The rate that update() would give at the moment when the timer was started.
    double at(quint64 readCount, const QElapsedTimer& now) const;
    /// Whether the scan ran at that moment, since it was last resumed.
    bool ranAt(const QElapsedTimer& now) const { return isRunning() && m_stretch.msecsTo(now) >= 0; }
    /// Keeps a rate worked out elsewhere as the current one.
    void freeze(double rate) { m_current = rate; }

    double current() const { return m_current; }
    QString currentText() const;
    static QString textOf(double rate);
    QString maximumText() const;

private:
    qint64 runningTime() const;
    qint64 runningTime(const QElapsedTimer& now) const;

    QElapsedTimer m_stretch;
    qint64 m_earlierStretches = 0; // ms
    double m_current = 0;
    double m_maximum = 0;
};
