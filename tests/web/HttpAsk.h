#pragma once

#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

/// All that a request to the web server on this machine brings back until the server closes the
/// connection, or "still open" when it keeps it open longer than the patience allows.
inline QByteArray askUntilClosed(quint16 port, const QByteArray& request, int patienceMs)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.write(request);
    const auto closed = [&] { return socket.state() == QAbstractSocket::UnconnectedState; };
    return QTest::qWaitFor(closed, patienceMs) ? socket.readAll() : "still open";
}
