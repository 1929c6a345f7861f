#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

/// One page in a headless Chromium, worked through its debugging pipe. The test's event loop keeps
/// running while a call waits.
class Browser
{
public:
    explicit Browser(const QString& url);
    ~Browser();

    /// The value of a JavaScript expression.
    QVariant evaluate(const QString& expression);
    /// Does nothing unless VESMIRA_SCREENSHOTS names a folder.
    void saveScreenshot(const QString& name);

private:
    QJsonObject call(const QString& method, const QJsonObject& parameters = {});
    QString logPath() const;
    QString lastWords() const; // the end of what the browser printed

    QTemporaryDir m_profile;
    QProcess m_process;
    QByteArray m_received;
    QString m_session;
    int m_lastId = 0;
};
