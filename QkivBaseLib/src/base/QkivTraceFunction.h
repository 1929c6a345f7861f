#pragma once

#include <QStringList>

class QkivTraceModule;

/// Traces the entry into a function and the exit from it, at the module's function trace level.
class QkivTraceFunction
{
public:
    QkivTraceFunction(const QkivTraceModule* module, QString function, const QStringList& arguments = {});
    ~QkivTraceFunction();
    Q_DISABLE_COPY_MOVE(QkivTraceFunction)

private:
    // Copied from the module, which the function may delete.
    QString m_moduleName;
    int m_level;
    QString m_function;
};
