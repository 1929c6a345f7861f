#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class TreeItem;

/// The property table of one row of the tree as a Qt table model that follows the row's changes.
class InformationTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit InformationTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

public slots:
    void setInformationItem(const TreeItem* t);

signals:
    // The two halves of a model reset.
    void aboutToReset();
    void reset();

private:
    void itemInformationChanged(int first, int last);
    void itemInformationBeginInsertRow(int index);
    void itemInformationEndInsertRow();

    QPointer<const TreeItem> m_item;
};
