#pragma once

#include "RecordLineFormat.h"
#include "TagReadHandlerBase.h"

#include <QFile>

/// Records every read as one line of a file that the user chooses.
class TimeTrackController : public TagReadHandlerBase
{
    Q_OBJECT

public:
    TimeTrackController(QWidget* dialogParent, Application* application, QObject* parent);

    void tagEvent(const TagEvent& event) override;

public slots:
    void doTracking(bool on);

signals:
    /// Whether a recording runs. It is also false when one was cancelled or has failed, so that the
    /// action behind doTracking() can follow.
    void trackingChanged(bool on);

private:
    void start();
    void stop();
    void fail(const QString& message);

    QString m_folder;
    QFile m_file;
    RecordLineFormat m_format;
};
