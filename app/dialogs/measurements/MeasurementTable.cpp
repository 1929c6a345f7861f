/*
 * Shows rows of text in a table the user cannot edit, and exports them from the model. startOver()
 * sets the headers, then appendRow() adds rows at the end.
 */
#include "MeasurementTable.h"

#include "Export.h"

#include <QHeaderView>

MeasurementTable::MeasurementTable(QWidget* parent)
    : QTableView(parent)
    , m_model(new QStandardItemModel(this))
{
    constexpr int RowHeight = 25;
    setModel(m_model);
    setAlternatingRowColors(true);
    setEditTriggers(NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    verticalHeader()->hide();
    horizontalHeader()->setResizeContentsPrecision(0); // only the rows in view are measured
}

QString MeasurementTable::wholeNumber(std::optional<double> value)
{
    // The cast cuts toward zero: 12.9 gives 12 and -3.7 gives -3.
    return value ? QString::number(static_cast<int>(*value)) : "--";
}

void MeasurementTable::startOver(const QStringList& headers)
{
    // Drops the header labels along with the rows, so they are set again below. It also deletes
    // the items that appendRow() returned, so a caller must not use them after this.
    m_model->clear();
    m_model->setHorizontalHeaderLabels(headers);
    resizeColumnsToContents();
}

QList<QStandardItem*> MeasurementTable::appendRow(const QStringList& cells)
{
    QList<QStandardItem*> items;
    for (const QString& cell : cells)
        items.append(new QStandardItem(cell));
    m_model->appendRow(items);
    return items;
}

void MeasurementTable::exportToFile(const QString& namePrefix)
{
    Export::table(m_model, window(), "Save Data to File", namePrefix);
}
