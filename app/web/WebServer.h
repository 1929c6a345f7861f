#pragma once

#include "QkivTraceModule.h"

#include <QSemaphore>
#include <QThread>

class RootItem;

/// Shows the tag tree to web browsers. It runs an HttpDaemon in a thread of its own and builds the
/// tree's document for it in the GUI thread.
class WebServer : public QThread, private QkivTraceModule
{
    Q_OBJECT

public:
    WebServer(RootItem* root, QWidget* messageParent, QObject* parent = nullptr);
    ~WebServer() override;

    /// Where the search for a free port begins; 8080 unless set.
    void setFirstPort(quint16 port) { m_firstPort = port; }
    /// 0 while the server is off.
    quint16 port() const { return m_port; }

public slots:
    /// Tells the user the port, or that there is none. Switching off has closed the port when this returns.
    void setEnabled(bool enabled);

signals:
    /// The server was asked to start and is still off.
    void failedToStart();
    void treeBuilt(const QString& document, QPrivateSignal);

protected:
    void run() override;

private:
    void stop();
    void buildTree();

    RootItem* m_root;
    QWidget* m_messageParent;
    quint16 m_firstPort = 8080;
    quint16 m_port = 0; // written by the server's thread before it releases m_portsTried
    QSemaphore m_portsTried;
};
