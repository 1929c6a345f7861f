#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <atomic>

class QkivProtocolHandlerKIV;

/// Notices when a reader's heartbeat stops. It goes by when the beats reached the connection's
/// worker, so a busy GUI thread is never mistaken for a silent reader.
class QkivHeartbeatWatch : public QObject
{
    Q_OBJECT

public:
    explicit QkivHeartbeatWatch(const QkivProtocolHandlerKIV& handler);

    /// The reader counts as lost after `multiplier` intervals of silence.
    void start(int intervalMs, int multiplier);
    void stop();
    /// From any thread.
    bool isRunning() const { return m_running; }

signals:
    /// Beats are missing, but the reader may still come back.
    void overdue();
    /// Beats have been missing at two checks in a row, for longer than this many milliseconds.
    void stillOverdue(qint64 overdueMs);
    void expired();

private:
    void check();

    const QkivProtocolHandlerKIV& m_handler;
    QTimer m_timer;
    QElapsedTimer m_sinceStart;
    qint64 m_overdueMs = 0;
    qint64 m_limitMs = 0;
    bool m_wasOverdue = false;
    std::atomic<bool> m_running{false};
};
