#pragma once

#include <QMap>
#include <QVector>

class QDateTime;
class TagEvent;

/// Makes the lines of one record file. Each kind of record gets a group of columns when it first
/// appears, and keeps its place in all later lines.
class RecordLineFormat
{
public:
    /// Without a line end.
    QString line(const TagEvent& event, const QDateTime& time);

private:
    QVector<uint> m_typeOrder;
    QMap<uint, int> m_widths; // cells of the latest record of each type
};
