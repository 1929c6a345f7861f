#pragma once

#include "Application.h"
#include "InformationTableController.h"
#include "QkivReaderManager.h"
#include "Reader.h"
#include "ReaderEntry.h"
#include "RootItem.h"
#include "SimulatedReader.h"
#include "TagEntry.h"
#include "TagTreeControl.h"
#include "TreeView.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <list>

/// The tree and the information table in a shown window, with simulated readers to attach. Qt's
/// model tester watches all three models. Tags do not age until a test says so.
class TreeBench
{
    std::list<Sim::SimulatedReader> m_devices;
    QkivReaderManager m_manager;

public:
    TreeBench();

    ReaderEntry* attach(const Sim::ReaderSpec& spec);
    /// A passive reader without tags. Serial numbers count up from 1.
    ReaderEntry* attach(int antennas = 1);
    /// The reader that was attached last.
    Sim::SimulatedReader& device() { return m_devices.back(); }
    ReaderEntry* attachAgain();

    RootItem* root() const { return control.rootItem(); }
    /// Invalid until the view has the row.
    QModelIndex indexOf(TreeItem* item) const;
    /// The rows under the item in the order of the view, by their first cells.
    QStringList shownUnder(TreeItem* item) const;
    /// Waits for the row and scrolls to it. The root stands for the free space.
    QPoint pointAt(TreeItem* item, int column = 0);
    void click(TreeItem* item);
    void doubleClick(TreeItem* item, int column = 0);
    /// What the information table shows for the property.
    QString shownProperty(const QString& name) const;

    Application application{&m_manager};
    QWidget window;
    QWidget strip{&window};
    QPushButton backButton{&strip};
    QLabel readerName{&strip};
    QLabel readerIcon{&strip};
    TreeView view{&window};
    QTableView table{&window};
    QPushButton clearButton{&window};
    QPushButton settingsButton{&window};
    TagTreeControl control{&application, &view, &clearButton, &backButton, &readerName, &readerIcon, &window, nullptr};
    InformationTableController information{&control, &table, &settingsButton, nullptr};
    /// The kind, then the parameters.
    QList<QVariantList> jobs;
};

/// Makes the reader deliver one read with exactly these records.
template <typename... Records>
void read(ReaderEntry* row, const QString& tagId, const Records&... records)
{
    TagEvent event(row->readerSerial(), row->readerName(), {}, "Gen2", QkivGlobal::TAG_GEN2, tagId, {});
    event.setVisualTagId("decoded " + tagId);
    (event.add(records), ...);
    emit row->reader()->tagEvent(event);
}

QString cell(const TreeItem* item, int column = TreeItem::IdColumn);
QString propertyOf(const TreeItem* item, const QString& name);
/// An ageing time that no test waits for.
constexpr quint32 NeverMs = 3'600'000;
/// Switches ageing on as well.
void setAgeingTimes(quint32 inactiveMs, quint32 outOfRangeMs, quint32 deleteMs);
QStringList linesOf(const QString& fileName);
/// How long a test waits for the view to show what the model has: new information of tags that are
/// shown waits for seconds after a costly catch-up, and longer on a busy machine.
constexpr int CatchUpPatienceMs = 20'000;
/// Every row below the index as the model has it, depth first: its depth and all its cells.
QStringList shownBelow(const QAbstractItemModel& model, const QModelIndex& parent, int depth = 0);
