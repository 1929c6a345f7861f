#pragma once

#include <QString>

class QAbstractItemModel;
class QWidget;
class QwtPlot;

/// The exports of dialogs and tools. They all start in the folder of the last one, propose a name
/// that ends in the date and time, and return false when cancelled or after reporting a failure.
namespace Export {

QString lastFolder();
void rememberFolderOf(const QString& fileName);
/// A folder that the user may write: the documents folder where it exists, else home.
QString standardFolder();

/// The path itself while no file has it, else the first free one of "name (2).csv", "name (3).csv"...
QString unusedPath(const QString& path);

/// The local date and time as they stand in file names.
QString timeStamp();
/// The path of that name in the last folder. A "/", as in a reader's id, becomes "_".
QString inLastFolder(const QString& name);

bool table(const QAbstractItemModel* model, QWidget* parent, const QString& caption, const QString& namePrefix);
bool plot(QwtPlot* plot, QWidget* parent, const QString& caption, const QString& namePrefix);
bool bytes(const QByteArray& bytes, QWidget* parent, const QString& caption, const QString& namePrefix);

} // namespace Export
