/*
 * Wires the tree, the information table and the simulated readers into one shown window and gives
 * tests the means to act on it and read it back. Readers are created in a list and attached over
 * TCP, their rows are found through model and proxy, and clicks go to the place where the view
 * draws the row. The free functions read items, models and files directly, without the window.
 */
#include "TreeBench.h"

#include "Settings.h"
#include "TagTreeModel.h"
#include "TagTreeProxy.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QGridLayout>
#include <QTest>

TreeBench::TreeBench()
{
    // Settings::d outlives a bench, so this takes back the ageing that an earlier test switched on
    // with setAgeingTimes().
    Settings::d->setTtlOn(false);
    Settings::d->setParseTagIds(false);

    const auto noteJob = [this](JobType type, const QVariantList& params) { jobs << QVariantList{int(type)} + params; };
    QObject::connect(&control, &TagTreeControl::appendGlobalJob, noteJob);
    QObject::connect(&information, &InformationTableController::appendGlobalJob, noteJob);
    const QList<QAbstractItemModel*> models = control.findChildren<QAbstractItemModel*>() << table.model();
    // The model is also the tester's parent, so both go together.
    for (QAbstractItemModel* model : models)
        new QAbstractItemModelTester(model, model);

    auto* layout = new QGridLayout(&window);
    layout->addWidget(&strip, 0, 0);
    layout->addWidget(&view, 1, 0);
    layout->addWidget(&table, 1, 1);
    layout->addWidget(&clearButton, 2, 0);
    layout->addWidget(&settingsButton, 2, 1);
    layout->setColumnStretch(0, 1);
    view.setExpandsOnDoubleClick(false);
    window.resize(1100, 600);
    window.show();
}

ReaderEntry* TreeBench::attach(const Sim::ReaderSpec& spec)
{
    // The device must be in the list first, since attachAgain() takes the last one. A list keeps
    // earlier devices in place while it grows.
    m_devices.emplace_back(spec);
    return attachAgain();
}

ReaderEntry* TreeBench::attach(int antennas)
{
    // The size is read before the new device is added: the first reader gets 0 + 1 = 1, the third
    // 2 + 1 = 3.
    return attach(Sim::passiveReader().withAntennas(antennas).withSerialNumber(m_devices.size() + 1));
}

ReaderEntry* TreeBench::attachAgain()
{
    if (m_manager.addTcpReader(device().address()) != QkivReaderManager::ADD_OK)
        qFatal("The simulated reader did not attach");
    // Takes the last child of the root as the row of the reader just added.
    return qobject_cast<ReaderEntry*>(root()->child(root()->childCount() - 1));
}

QModelIndex TreeBench::indexOf(TreeItem* item) const
{
    return control.findChild<TagTreeProxy*>()->mapFromSource(control.findChild<TagTreeModel*>()->indexOf(item));
}

QStringList TreeBench::shownUnder(TreeItem* item) const
{
    QStringList texts;
    const QModelIndex parent = indexOf(item);
    for (int row = 0; row < view.model()->rowCount(parent); ++row)
        texts << view.model()->index(row, 0, parent).data().toString();
    return texts;
}

QPoint TreeBench::pointAt(TreeItem* item, int column)
{
    // The root has no row to point at. Two pixels above the lower edge is free space as long as
    // the rows do not fill the view.
    if (item == root())
        return {10, view.viewport()->height() - 2};
    if (!QTest::qWaitFor([&] { return indexOf(item).isValid(); }))
        qFatal("The view never got the row");
    // Scrolling comes first, because visualRect() is relative to what the viewport shows at that
    // moment.
    view.scrollTo(indexOf(item));
    return view.visualRect(indexOf(item).siblingAtColumn(column)).center();
}

void TreeBench::click(TreeItem* item)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, pointAt(item));
}

void TreeBench::doubleClick(TreeItem* item, int column)
{
    const QPoint point = pointAt(item, column);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, point);
}

QString TreeBench::shownProperty(const QString& name) const
{
    const QAbstractItemModel* model = table.model();
    const QModelIndexList rows = model->match(model->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
    // Without a match value(0) is an invalid index, and the result is an empty string.
    return rows.value(0).siblingAtColumn(TreeItem::ValueColumn).data().toString();
}

QString cell(const TreeItem* item, int column)
{
    return item->data(column, Qt::DisplayRole).toString();
}

QString propertyOf(const TreeItem* item, const QString& name)
{
    for (int row = 0; row < item->informationRowCount(); ++row) {
        if (item->information(row, TreeItem::NameColumn, Qt::DisplayRole) == name)
            return item->information(row, TreeItem::ValueColumn, Qt::DisplayRole).toString();
    }
    return {};
}

void setAgeingTimes(quint32 inactiveMs, quint32 outOfRangeMs, quint32 deleteMs)
{
    Settings::d->setTtlOn(true);
    Settings::d->setTtlInactive(inactiveMs);
    Settings::d->setTtlOutOfRange(outOfRangeMs);
    Settings::d->setTtlDelete(deleteMs);
}

QStringList linesOf(const QString& fileName)
{
    QFile file(fileName);
    // A file that ends with a line break gives an empty last entry: "a\n" becomes "a" and "". A
    // file that cannot be opened gives an empty list.
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).split('\n') : QStringList();
}

QStringList shownBelow(const QAbstractItemModel& model, const QModelIndex& parent, int depth)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        QStringList cells{QString::number(depth)};
        for (int column = 0; column < model.columnCount(parent); ++column)
            cells << model.index(row, column, parent).data().toString();
        rows << cells.join('|') << shownBelow(model, model.index(row, 0, parent), depth + 1);
    }
    return rows;
}
