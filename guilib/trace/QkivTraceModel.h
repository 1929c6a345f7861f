#pragma once

#include <QColor>
#include <QMap>
#include <QObject>

class QAbstractItemView;
class QSortFilterProxyModel;
class QStandardItemModel;

/// Turns trace lines into table rows, newest on top, with a colour for each thread and an icon on
/// warnings and errors.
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

    QStandardItemModel* m_model;
    QAbstractItemView* m_view = nullptr;
    QSortFilterProxyModel* m_proxy;
    QMetaObject::Connection m_sinkConnection;
    QChar m_separator = ' ';
    QMap<QString, QColor> m_threadColours;
};
