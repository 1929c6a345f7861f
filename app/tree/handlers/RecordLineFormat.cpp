/*
 * Turns a tag read into one semicolon-separated text line. An overload of cellsOf() gives the
 * cells of a record by its type, and line() gathers these groups, remembers new record types in
 * m_typeOrder and writes the groups in that order behind the time and the reader and tag cells.
 * The object carries the column layout from line to line, so one object belongs to one output
 * file.
 */
#include "RecordLineFormat.h"

#include "Csv.h"
#include "TagEvent.h"

namespace {

/// The kinds of record that have no overload of their own are not written.
QStringList cellsOf(const TagEventInformation&)
{
    return {};
}

// Programs that read these files count on the last channel being left out, and on "MHz" after kHz.
QStringList cellsOf(const RSSI_Information& record)
{
    // A record with 40 percent and three channels gives "40%" and two values; without channels the
    // loop does not run and only the percentage is left.
    QStringList cells{QString::number(record.percent()) + '%'};
    for (int i = 0; i < record.getChannels().size() - 1; ++i)
        cells << QString::number(record.getChannels()[i].value);
    return cells;
}

QStringList cellsOf(const FREQUENCY_Information& record)
{
    return {QString::number(record.frequency()) + "MHz"};
}

QStringList cellsOf(const MEMORY_Information& record)
{
    return {record.memBankName(), QString::number(record.memBank()), QString::number(record.memAddr()),
            QString::fromLatin1(record.memData().toHex())};
}

QStringList cellsOf(const TRIGGER_Information& record)
{
    return {QString::number(record.triggerId()), record.triggerName()};
}

QStringList cellsOf(const ANTENNA_Information& record)
{
    return {"Antenna #" + QString::number(record.antennaId())};
}

QStringList cellsOf(const STATE_Information& record)
{
    // Pads to four hexadecimal digits: state 26 becomes "001a".
    return {QStringLiteral("%1").arg(record.state(), 4, 16, QChar('0')), record.stateName()};
}

QStringList cellsOf(const BATTERY_Information& record)
{
    return {QString::number(record.battery()) + '%'};
}

} // namespace

QString RecordLineFormat::line(const TagEvent& event, const QDateTime& time)
{
    QMap<uint, QStringList> groups;
    event.forEachRecord([&](const auto& record) {
        const QStringList group = cellsOf(record);
        // An empty group claims no columns, so kinds without cells leave no trace in the layout.
        if (group.isEmpty())
            return;
        if (!m_widths.contains(record.Id))
            m_typeOrder << record.Id;
        m_widths[record.Id] = group.size();
        groups[record.Id] = group;
    });

    QStringList cells{event.readerId(), event.readerName(), event.tagId()};
    for (const uint type : qAsConst(m_typeOrder)) {
        // A type missing from this event gives an empty list, and value(i) past its end gives an
        // empty string, so its columns stay as empty cells.
        const QStringList group = groups.value(type);
        for (int i = 0; i < m_widths[type]; ++i)
            cells << group.value(i);
    }
    return time.toString("dd.MM.yyyy;hh:mm:ss;zzz") + ';' + Csv::cells(cells).join(';');
}
