#pragma once

#include <QString>

class QAbstractItemModel;
class QFile;
class QFileDevice;
class QWidget;

/// Saving tables and bytes to files that the user chooses.
namespace QkivGlobal {

/// The save dialog for a CSV file; empty when it is cancelled.
QString askForCsvFileName(QWidget* parent, const QString& caption, const QString& proposedFile);

/// The failure, then the file's path and what the system said about it.
QString fileProblem(const QString& failure, const QFileDevice& file);

/// Writes the whole file or leaves an existing one untouched. A failure is shown in a message box.
bool writeFileOrReport(QWidget* parent, const QString& fileName, const QByteArray& content);

/// Asks for a file and writes the table to it. fileName is set only on success.
bool saveStandardModelToFile(const QAbstractItemModel* model, QWidget* parent, const QString& caption,
                             const QString& dir, QString& fileName);
/// Writes the table to an open file, which stays open.
bool saveStandardModelToFile(const QAbstractItemModel* model, QFile* file);
/// Writes the header and the given rows to an open file; nothing if the model lacks one of them.
bool saveStandardModelToFile(const QAbstractItemModel* model, int firstRow, int rowCount, QFile* file);

/// Asks for a file and writes the bytes to it as "0a;ff;". fileName is set only on success.
bool saveBytesToFile(const QByteArray& bytes, QWidget* parent, const QString& caption, const QString& dir,
                     QString& fileName);

} // namespace QkivGlobal
