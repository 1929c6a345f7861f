#pragma once

#include <QString>

#include <type_traits>

/// A base that gives a class a module name and the operations that write trace lines under it.
class QkivTraceModule
{
public:
    explicit QkivTraceModule(QString moduleName, uint minimumTraceLevel = 0, uint functionTraceLevel = 0);
    virtual ~QkivTraceModule() = default;

    /// Whether a line at this level would be written.
    bool isTracing(int level = 0) const;

    /// Writes a line at the module's minimum level plus `level`.
    virtual void trc(int level, const QString& text) const;

    /// The same with a function that builds the text, called only when the line is written.
    template <typename MakeText, typename = std::enable_if_t<std::is_invocable_v<MakeText>>>
    void trc(int level, MakeText makeText) const
    {
        if (isTracing(level))
            trc(level, QString(makeText()));
    }

    virtual void warning(const QString& text) const;
    /// Also goes to standard error and to the sink's error signal.
    virtual void error(const QString& text) const;
    /// An error that is written also while tracing is off: of something lost that the user would
    /// otherwise never hear of.
    void errorAtAnyLevel(const QString& text) const;
    /// An error that aborts the process while tracing is on.
    virtual void fatal(const QString& text) const;

private:
    friend class QkivTraceFunction;

    QString m_moduleName;
    int m_minimumTraceLevel;
    int m_functionTraceLevel;
};
