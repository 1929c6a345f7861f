/*
 * Turns texts and model rows into semicolon-separated text, with cell() as the one place that
 * decides on quoting.
 */
#include "Csv.h"

#include <QAbstractItemModel>

QString Csv::cell(const QString& text)
{
    if (!text.contains(';') && !text.contains('\n') && !text.contains('\r'))
        return text;
    // For example, a"b;c becomes "a""b;c".
    return '"' + QString(text).replace('"', "\"\"") + '"';
}

QStringList Csv::cells(QStringList texts)
{
    for (QString& text : texts)
        text = cell(text);
    return texts;
}

QString Csv::table(const QAbstractItemModel& model, int firstRow, int rowCount)
{
    const int columnCount = model.columnCount();
    QString text;
    // A header's line feeds become spaces, which keeps column titles on one line; data cells keep
    // theirs, in quotes.
    for (int column = 0; column < columnCount; ++column)
        text += cell(model.headerData(column, Qt::Horizontal).toString().replace('\n', ' ')) + ';';
    text += '\n';

    for (int row = firstRow; row < firstRow + rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column)
            text += cell(model.index(row, column).data().toString()) + ';';
        text += '\n';
    }
    return text;
}
