#pragma once

#include <QMutex>
#include <QObject>
#include <QStringList>

/// Switches the trace on for as long as it lives and keeps the lines of all threads.
class TraceRecorder : public QObject
{
public:
    static constexpr int AllLevels = 20;

    explicit TraceRecorder(int level = AllLevels);
    ~TraceRecorder() override;

    QStringList lines() const;
    bool contains(const QString& text) const;

private:
    void keep(const QString& line);

    mutable QMutex m_mutex;
    QStringList m_lines;
};

/// Keeps the lines that the trace gives as errors, which it does also while tracing is off.
class ErrorRecorder : public QObject
{
public:
    ErrorRecorder();

    QStringList lines() const;

private:
    void keep(const QString& line);

    mutable QMutex m_mutex;
    QStringList m_lines;
};
