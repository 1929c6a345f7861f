#pragma once

#include <QStringList>

class QAbstractItemModel;

/// The text of the semicolon-separated files.
namespace Csv {

/// The text as it is, unless it holds a semicolon or a line break: then in double quotes, with its
/// own double quotes doubled.
QString cell(const QString& text);
QStringList cells(QStringList texts);

/// The header line and the given rows. Every cell ends with ";", every line with a line feed.
QString table(const QAbstractItemModel& model, int firstRow, int rowCount);

} // namespace Csv
