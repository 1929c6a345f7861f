/*
 * Splits each trace line into time, module, thread and message and hands it on as a row to
 * TraceRows, which shows it a little later in a burst. Lines reach the trace slot by a direct call
 * or, while enabled, through a queued connection from the trace sink. Line numbers and thread
 * colours run on until a clear restarts both. The export reads the rows back, whatever their
 * sorting, and writes them separated by semicolons.
 */
#include "QkivTraceModel.h"

#include "Csv.h"
#include "PlainMessageBox.h"
#include "QkivFileExport.h"
#include "QkivGuiGlobal.h"
#include "QkivTrace.h"
#include "TraceRows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QStyle>

namespace {

constexpr int IndexDigits = 8;

struct Line
{
    QString time;
    QString module;
    QString thread;
    QString message;
};

// Takes the head apart by pattern, since a module name may hold blanks, and only the rest by the
// separator. "[10:00:00] Tag Reader |7| - tag lost" gives "[10:00:00]", "Tag Reader", "|7|", "-",
// "tag" and "lost".
QStringList splitFields(const QString& text, QChar separator)
{
    // The module name ends at the first bar: a long one has no blank behind it.
    static const QRegularExpression standardHead(R"(^(\[\S+\]) ([^|]*)(\|\S+\|) )");
    const QRegularExpressionMatch head = standardHead.match(text);
    if (separator != ' ' || !head.hasMatch())
        return text.split(separator, Qt::SkipEmptyParts);
    return QStringList{head.captured(1), head.captured(2).trimmed(), head.captured(3)} +
           text.mid(head.capturedEnd()).split(separator, Qt::SkipEmptyParts);
}

Line parseLine(const QString& text, QChar separator)
{
    const QStringList fields = splitFields(text, separator);
    // With blanks, a dash stands between the thread and the message.
    const int messageStart = separator == ' ' ? 4 : 3;
    // A line that does not fit stays whole as the message. Its thread is then empty, so it gets no
    // colour.
    if ((separator != ' ' && separator != ';') || fields.size() <= messageStart)
        return {{}, {}, {}, text};
    // The message was split too and is joined with blanks: with semicolons, "t;m;7;a;b" ends in
    // the message "a b".
    return {fields[0], fields[1], fields[2], fields.mid(messageStart).join(' ')};
}

QIcon severityIcon(const QString& message)
{
    static const QIcon warning = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    static const QIcon critical = QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    if (message.startsWith("WARNING"))
        return warning;
    if (message.startsWith("ERROR") || message.startsWith("FATAL"))
        return critical;
    return {};
}

QString exportFolder()
{
    // The first of these folders that exists wins; without either, the home folder itself is
    // proposed.
    for (const char* documents : {"/Eigene Dateien", "/My Documents"}) {
        if (QDir(QDir::homePath() + documents).exists())
            return QDir::homePath() + documents;
    }
    return QDir::homePath();
}

} // namespace

QkivTraceModel::QkivTraceModel(QObject* parent)
    : QObject(parent)
    , m_rows(new TraceRows(MaxRows, RemovalStep, this))
{
}

void QkivTraceModel::setView(QAbstractItemView* view)
{
    m_view = view;
    view->setModel(m_rows);
}

void QkivTraceModel::setEnabled(bool on)
{
    if (!on) {
        // A connection that has been cut tests as false, so a later call can connect again, while
        // enabling twice does not bring every line in twice.
        disconnect(m_sinkConnection);
    } else if (!m_sinkConnection) {
        // Queued in the GUI thread too: the sink emits with its mutex held, and the order is kept.
        m_sinkConnection = connect(QkivTrace::getInstance(), &QkivTrace::traceSignal, this, &QkivTraceModel::trace,
                                   Qt::QueuedConnection);
    }
}

void QkivTraceModel::trace(const QString& message)
{
    const Line line = parseLine(message, m_separator);
    TraceRows::Line row;
    // Counted since the last clear, so that the numbers go on once the oldest lines are let go.
    row.cells = {QString("%1").arg(m_rows->linesSeen(), IndexDigits, 10, QChar('0')), line.time, line.module,
                 line.thread, line.message};
    // Without a thread the brush keeps its default, no brush, which TraceRows takes as the view's
    // own colours.
    if (!line.thread.isEmpty())
        row.background = threadColour(line.thread);
    row.icon = severityIcon(line.message);
    m_rows->append(std::move(row));
}

QColor QkivTraceModel::threadColour(const QString& thread)
{
    // The number of threads known so far picks the colour: the first thread gets number 0, the
    // second 1. A thread keeps its colour until the next clear.
    if (!m_threadColours.contains(thread))
        m_threadColours.insert(thread, QkivGlobal::getAlternatingDarkColors(m_threadColours.size()));
    return m_threadColours.value(thread);
}

void QkivTraceModel::clear()
{
    m_rows->clear();
    m_threadColours.clear();
}

void QkivTraceModel::exportTrace()
{
    const QString proposedFile = exportFolder() + "/Trace_" + QDate::currentDate().toString(Qt::ISODate);
    const QString fileName = QkivGlobal::askForCsvFileName(m_view, tr("Export Trace"), proposedFile);
    if (fileName.isEmpty())
        return;

    // Lines still waiting are not counted as rows yet, among them those that came while the file
    // was being chosen.
    m_rows->flush();
    QString text = "Time; Class; Thread; Message\n";
    for (int age = 0; age < m_rows->rowCount(); ++age) {
        QStringList cells;
        // Starts behind the index column, so the line number is not exported.
        for (int column = TimeColumn; column <= MessageColumn; ++column)
            cells.append(Csv::cell(m_rows->newest(age).cells[static_cast<std::size_t>(column)]));
        text += cells.join(';') + '\n';
    }
    if (QkivGlobal::writeFileOrReport(m_view, fileName, text.toLatin1()))
        PlainMessageBox::information(m_view, tr("Export"), tr("The trace was successfully exported."));
}
