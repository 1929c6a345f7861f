/*
 * Runs the daemon in this thread's event loop while the tree is read in the GUI thread, so the two
 * exchange only signals: a request comes in to buildTree and the finished document goes back with
 * treeBuilt. Starting waits for the outcome of the port search, and stopping waits for the
 * thread's end.
 */
#include "WebServer.h"

#include "HttpDaemon.h"
#include "PlainMessageBox.h"
#include "RootItem.h"
#include "TreeDocument.h"

WebServer::WebServer(RootItem* root, QWidget* messageParent, QObject* parent)
    : QThread(parent)
    , QkivTraceModule("WebServer")
    , m_root(root)
    , m_messageParent(messageParent)
{
}

WebServer::~WebServer()
{
    stop();
}

void WebServer::setEnabled(bool enabled)
{
    if (!enabled)
        return stop();
    if (isRunning())
        return;

    start();
    m_portsTried.acquire();
    if (m_port == 0) {
        stop();
        emit failedToStart();
        PlainMessageBox::critical(m_messageParent, tr("Web Server"), tr("Web Server could not find a free port."));
        return;
    }
    PlainMessageBox::information(m_messageParent, tr("Web Server"),
                                 tr("Web Server is running at port ") + QString::number(m_port) + ".");
}

void WebServer::run()
{
    // Lives on this stack, so it is destroyed, and its port closed, before wait() in stop()
    // returns.
    HttpDaemon daemon(m_firstPort);
    // This object lives in the GUI thread, so both connections are queued.
    connect(&daemon, &HttpDaemon::treeRequested, this, &WebServer::buildTree);
    connect(this, &WebServer::treeBuilt, &daemon, &HttpDaemon::sendTree);
    m_port = daemon.serverPort();
    m_portsTried.release();
    exec();
}

void WebServer::stop()
{
    quit();
    wait();
    // Only after wait(), when the thread can no longer write it.
    m_port = 0;
}

void WebServer::buildTree()
{
    emit treeBuilt(TreeDocument::buildUpTree(m_root), QPrivateSignal());
}
