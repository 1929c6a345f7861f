/*
 * Turns the tags of the tree into a table and saves it. Both requests end in
 * exportTagListToFile(): exportRequest() by way of the dialog, which calls back with the user's
 * path and columns, and quickExportRequest() directly with those the dialog has kept. tagList()
 * builds the whole text in memory before it is written. A failure leaves its reason in
 * m_lastError, from where showLastError() takes it.
 */
#include "ExportController.h"

#include "AntennaEntry.h"
#include "CExportDialog.h"
#include "Csv.h"
#include "Export.h"
#include "PlainMessageBox.h"
#include "ReaderEntry.h"
#include "RootItem.h"
#include "TagEntry.h"
#include "TagTreeControl.h"

#include <QDir>
#include <QSaveFile>

#include <array>

namespace {

/// The tag id, then those of the six optional cells whose flag is set.
QStringList pickCells(quint32 flags, const QString& tagId, const std::array<QString, 6>& optionalCells)
{
    // The order must match that of the cells in exportTag() and of the titles in tagList(), since
    // a flag picks the cell with the same index. Flags of 0x10002 give the tag id, the read count
    // and the reader name.
    constexpr std::array columns{ExportController::TagTypeColumn,      ExportController::ReadCountColumn,
                                 ExportController::TimeStampColumn,    ExportController::ReaderNameColumn,
                                 ExportController::ReaderSerialColumn, ExportController::ReaderAntennaColumn};
    QStringList cells{tagId};
    for (size_t i = 0; i < columns.size(); ++i) {
        if (flags & columns[i])
            cells << optionalCells[i];
    }
    return cells;
}

void collectTags(const TreeItem* item, QVector<const TagEntry*>& tags)
{
    // A tag ends the descent; any other item is searched row by row, so the lines follow the order
    // of the tree.
    if (const auto* tag = qobject_cast<const TagEntry*>(item)) {
        tags << tag;
        return;
    }
    for (int row = 0; row < item->childCount(); ++row)
        collectTags(item->child(row), tags);
}

QString proposedFileName()
{
    return "TagList_" + Export::timeStamp() + ".csv";
}

} // namespace

// The dialog has dialogParent as its Qt parent. It gets this controller while m_treeControl is not
// yet set, so its constructor may store the pointer but must not call back.
ExportController::ExportController(TagTreeControl* control, QWidget* dialogParent, QObject* parent)
    : QObject(parent)
    , m_dialogParent(dialogParent)
    , m_dialog(new CExportDialog(this, dialogParent))
    , m_treeControl(control)
{
}

int ExportController::exportTagListToFile(const QString& path, quint32 flags, const QString& separator)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(). Any return
    // before that drops the temporary file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_lastError = tr("Could not open file") + ' ' + QDir::toNativeSeparators(path) + ": " + file.errorString();
        return -1;
    }
    const QByteArray content = tagList(flags, separator).toLatin1();
    // commit() overlooks a failure of the flush that it does itself.
    if (file.write(content) != content.size() || !file.flush() || !file.commit()) {
        m_lastError = tr("Could not write file") + ' ' + QDir::toNativeSeparators(path) + ": " + file.errorString();
        return -1;
    }
    return 0;
}

QStringList ExportController::exportTag(quint32 flags, const ReaderEntry* reader, const AntennaEntry* antenna,
                                        const TagEntry* tag) const
{
    // A tag without an antenna entry is listed under antenna 1.
    return pickCells(flags, tag->tagId(),
                     {tag->tagType(), QString::number(tag->readCount()), tag->timeStampString(), reader->readerName(),
                      reader->readerSerial(), QString::number(antenna ? antenna->antennaId() : 1)});
}

void ExportController::showLastError(QWidget* parent) const
{
    PlainMessageBox::critical(parent, "Error", "An error occured while trying to export the data: " + m_lastError);
}

void ExportController::exportRequest()
{
    m_dialog->exec(proposedFileName());
}

void ExportController::quickExportRequest()
{
    // Two quick exports within a minute propose the same name; the second must not replace the first.
    const QString path = Export::unusedPath(m_dialog->lastExportPath() + '/' + proposedFileName());
    // The dialog is not involved here, so an error is shown over the parent window.
    if (exportTagListToFile(path, m_dialog->lastExportFlags(), Separator) != 0)
        showLastError(m_dialogParent);
}

QString ExportController::tagList(quint32 flags, const QString& separator) const
{
    QVector<const TagEntry*> tags;
    collectTags(m_treeControl->rootItem(), tags);

    // The titles go through pickCells() with the same flags as the rows, which keeps both in line.
    const QStringList header = pickCells(
        flags, "Tag Id", {"Tag Type", "Read Count", "Time Stamp", "Reader Name", "Reader Serial", "Reader Antenna"});
    QStringList lines{header.join(separator)};
    // The cells are treated one by one before they are joined; afterwards a separator inside a
    // cell would look like one between cells.
    for (const TagEntry* tag : qAsConst(tags))
        lines << Csv::cells(exportTag(flags, tag->reader(), tag->antenna(), tag)).join(separator);
    // The last line has no line break after it, and a tree without tags gives the header alone.
    return lines.join('\n');
}
