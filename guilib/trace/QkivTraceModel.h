#pragma once

#include <QColor>
#include <QMap>
#include <QObject>

class QAbstractItemView;
class TraceRows;

/// Turns trace lines into table rows, newest on top, with a colour for each thread and an icon on
/// warnings and errors. It keeps the newest lines only, so that a long run neither fills the memory
/// nor slows every line down.
class QkivTraceModel : public QObject
{
    Q_OBJECT

public:
    enum Column {
        IndexColumn,
        TimeColumn,
        ClassColumn,
        ThreadColumn,
        MessageColumn,
    };

    static constexpr int MaxRows = 100'000;
    /// Up to this many older lines stay, so that the oldest go in steps.
    static constexpr int RemovalStep = 1'000;

    explicit QkivTraceModel(QObject* parent = nullptr);

    void setView(QAbstractItemView* view);
    void setSeperator(QChar separator) { m_separator = separator; }
    /// Whether the lines of the trace sink come in.
    void setEnabled(bool on);

public slots:
    void trace(const QString& message);
    void clear();
    void exportTrace();

private:
    QColor threadColour(const QString& thread);

    TraceRows* m_rows;
    QAbstractItemView* m_view = nullptr;
    QMetaObject::Connection m_sinkConnection;
    QChar m_separator = ' ';
    QMap<QString, QColor> m_threadColours;
};
