#pragma once

#include <QtGlobal>

/// Keeps a fixed port that the program listens on to one test process of this machine at a time,
/// for as long as it lives. Tests run side by side, and a second listener on the port is refused.
/// Waits for the port's other holder; the lock goes with the process that holds it.
class PortLock
{
public:
    /// Throws when the lock file cannot be opened or locked.
    explicit PortLock(quint16 port);
    ~PortLock();
    Q_DISABLE_COPY_MOVE(PortLock)

private:
    int m_file = -1;
};
