#include "QkivTraceModel.h"

#include "Csv.h"
#include "PlainMessageBox.h"
#include "QkivFileExport.h"
#include "QkivGuiGlobal.h"
#include "QkivTrace.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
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
    if ((separator != ' ' && separator != ';') || fields.size() <= messageStart)
        return {{}, {}, {}, text};
    return {fields[0], fields[1], fields[2], fields.mid(messageStart).join(' ')};
}

QIcon severityIcon(const QString& message)
{
    if (message.startsWith("WARNING"))
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    if (message.startsWith("ERROR") || message.startsWith("FATAL"))
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    return {};
}

QStandardItem* makeItem(const QString& text, Qt::Alignment horizontal)
{
    auto* item = new QStandardItem(text);
    item->setTextAlignment(horizontal | Qt::AlignVCenter);
    return item;
}

QString exportFolder()
{
    for (const char* documents : {"/Eigene Dateien", "/My Documents"}) {
        if (QDir(QDir::homePath() + documents).exists())
            return QDir::homePath() + documents;
    }
    return QDir::homePath();
}

} // namespace

QkivTraceModel::QkivTraceModel(QObject* parent)
    : QObject(parent)
    , m_model(new QStandardItemModel(this))
    , m_proxy(new QSortFilterProxyModel(this))
{
    m_model->setHorizontalHeaderLabels({tr("Index"), tr("Time"), tr("Class"), tr("Thread"), tr("Message")});
    m_proxy->setSourceModel(m_model);
}

void QkivTraceModel::setView(QAbstractItemView* view)
{
    m_view = view;
    view->setModel(m_proxy);
}

void QkivTraceModel::setEnabled(bool on)
{
    if (!on) {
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
    const QList<QStandardItem*> row = {
        makeItem(QString("%1").arg(m_model->rowCount(), IndexDigits, 10, QChar('0')), Qt::AlignHCenter),
        makeItem(line.time, Qt::AlignHCenter),
        makeItem(line.module, Qt::AlignLeft),
        makeItem(line.thread, Qt::AlignHCenter),
        makeItem(line.message, Qt::AlignLeft),
    };
    if (!line.thread.isEmpty()) {
        const QColor background = threadColour(line.thread);
        for (QStandardItem* item : row) {
            item->setForeground(Qt::white);
            item->setBackground(background);
        }
    }
    if (const QIcon icon = severityIcon(line.message); !icon.isNull()) {
        row[IndexColumn]->setIcon(icon);
        row[MessageColumn]->setIcon(icon);
    }
    m_model->insertRow(0, row);
}

QColor QkivTraceModel::threadColour(const QString& thread)
{
    if (!m_threadColours.contains(thread))
        m_threadColours.insert(thread, QkivGlobal::getAlternatingDarkColors(m_threadColours.size()));
    return m_threadColours.value(thread);
}

void QkivTraceModel::clear()
{
    m_model->setRowCount(0);
    m_threadColours.clear();
}

void QkivTraceModel::exportTrace()
{
    const QString proposedFile = exportFolder() + "/Trace_" + QDate::currentDate().toString(Qt::ISODate);
    const QString fileName = QkivGlobal::askForCsvFileName(m_view, tr("Export Trace"), proposedFile);
    if (fileName.isEmpty())
        return;

    QString text = "Time; Class; Thread; Message\n";
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStringList cells;
        for (int column = TimeColumn; column <= MessageColumn; ++column)
            cells.append(Csv::cell(m_model->item(row, column)->text()));
        text += cells.join(';') + '\n';
    }
    if (QkivGlobal::writeFileOrReport(m_view, fileName, text.toLatin1()))
        PlainMessageBox::information(m_view, tr("Export"), tr("The trace was successfully exported."));
}
