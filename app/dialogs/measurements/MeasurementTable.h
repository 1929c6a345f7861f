#pragma once

#include <QStandardItemModel>
#include <QTableView>

#include <optional>

/// The table of a measurement page, with its own model.
class MeasurementTable : public QTableView
{
    Q_OBJECT

public:
    explicit MeasurementTable(QWidget* parent = nullptr);

    /// The value cut to a whole number, or "--" when there is none.
    static QString wholeNumber(std::optional<double> value);

    /// Removes all rows, and fits the columns to their new headers.
    void startOver(const QStringList& headers);
    /// Returns the new row's items, which belong to the table.
    QList<QStandardItem*> appendRow(const QStringList& cells);

    /// Asks for a file whose proposed name begins with the prefix.
    void exportToFile(const QString& namePrefix);

private:
    QStandardItemModel* m_model;
};
