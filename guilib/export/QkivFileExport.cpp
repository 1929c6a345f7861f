/*
 * Turns tables and bytes into file content and saves it, either under a name the user picks or
 * into a file the caller has opened. The variants with a dialog go through askAndWrite(), which
 * reports a failed write in a message box. The variants that take a QFile show nothing and only
 * return false.
 */
#include "QkivFileExport.h"

#include "Csv.h"
#include "PlainMessageBox.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileDialog>
#include <QSaveFile>

namespace {

// A cancelled dialog and a failed write both return false; only the write shows a message.
bool askAndWrite(const QByteArray& content, QWidget* parent, const QString& caption, const QString& proposedFile,
                 QString& fileName)
{
    const QString chosen = QkivGlobal::askForCsvFileName(parent, caption, proposedFile);
    if (chosen.isEmpty() || !QkivGlobal::writeFileOrReport(parent, chosen, content))
        return false;
    fileName = chosen;
    return true;
}

} // namespace

QString QkivGlobal::askForCsvFileName(QWidget* parent, const QString& caption, const QString& proposedFile)
{
    return QFileDialog::getSaveFileName(parent, caption, proposedFile, QObject::tr("CSV-File (*.csv)"));
}

QString QkivGlobal::fileProblem(const QString& failure, const QFileDevice& file)
{
    return failure + '\n' + QDir::toNativeSeparators(file.fileName()) + ": " + file.errorString();
}

bool QkivGlobal::writeFileOrReport(QWidget* parent, const QString& fileName, const QByteArray& content)
{
    QSaveFile file(fileName);
    // A writable file in a folder that is not can only be written in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        PlainMessageBox::critical(parent, QObject::tr("Error"), fileProblem(QObject::tr("Could not open file."), file));
        return false;
    }
    // Each step runs only if the one before it succeeded, so a short write never reaches commit().
    if (file.write(content) == content.size() && file.flush() && file.commit())
        return true;
    PlainMessageBox::critical(parent, QObject::tr("Error"), fileProblem(QObject::tr("Could not write file."), file));
    return false;
}

bool QkivGlobal::saveStandardModelToFile(const QAbstractItemModel* model, QWidget* parent, const QString& caption,
                                         const QString& dir, QString& fileName)
{
    return askAndWrite(Csv::table(*model, 0, model->rowCount()).toLocal8Bit(), parent, caption, dir, fileName);
}

bool QkivGlobal::saveStandardModelToFile(const QAbstractItemModel* model, QFile* file)
{
    return saveStandardModelToFile(model, 0, model->rowCount(), file);
}

bool QkivGlobal::saveStandardModelToFile(const QAbstractItemModel* model, int firstRow, int rowCount, QFile* file)
{
    // Subtracting, where firstRow + rowCount could overflow. In a model of 10 rows, 3 rows from
    // row 8 are refused, since 3 > 10 - 8.
    if (!file->isWritable() || firstRow < 0 || rowCount > model->rowCount() - firstRow)
        return false;
    const QByteArray content = Csv::table(*model, firstRow, rowCount).toLocal8Bit();
    // The size is that of the encoded bytes, not of the characters. The flush brings errors of the
    // buffered data into the result.
    return file->write(content) == content.size() && file->flush();
}

bool QkivGlobal::saveBytesToFile(const QByteArray& bytes, QWidget* parent, const QString& caption, const QString& dir,
                                 QString& fileName)
{
    // toHex() puts separators only between bytes, so the last one is added here: 0a;ff becomes
    // 0a;ff; while empty input stays empty instead of turning into a lone semicolon.
    const QByteArray content = bytes.isEmpty() ? QByteArray() : bytes.toHex(';') + ';';
    return askAndWrite(content, parent, caption, dir, fileName);
}
