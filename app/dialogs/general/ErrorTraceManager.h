#pragma once

#include "QkivTraceModule.h"

#include <QObject>

class QkivRingFile;

/// Keeps the errors that the program traces in two small rotating files beside the settings.
class ErrorTraceManager : public QObject, private QkivTraceModule
{
    Q_OBJECT

public:
    explicit ErrorTraceManager(QObject* parent = nullptr);

private slots:
    void traceError(const QString& err);

private:
    QkivRingFile* m_file;
};
