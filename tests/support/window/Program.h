#pragma once

#include "Job.h"
#include "Orvane.h"
#include "SimulatedReader.h"
#include "WindowDriver.h"

#include <QModelIndex>

class QTreeView;
class QkivReaderManager;
class Reader;

/// The whole program in the test's process: the real main window, built and shown as main does it.
/// Declare the simulated readers before it, so that they outlive it.
///
///     Sim::SimulatedReader device(Sim::passiveReader().withName("Dock"));
///     Program program;
///     program.attach(device);
///     driveDialog<CKivVornDialog>([&] { program.chooseFromMenu("Dock", "Settings"); }, [](WindowDriver& window) {});
class Program
{
public:
    explicit Program(const QStringList& arguments = {});

    Orvane& window() { return m_window; }
    /// Works the main window's widgets and actions by name.
    WindowDriver& ui() { return m_driver; }
    /// One of the main window's components or dialogs.
    template <typename Component>
    Component* component() const
    {
        return m_window.findChild<Component*>();
    }

    /// Opens the device as the add-reader dialog would. The jobs of the attach are still to run.
    Reader* attach(const Sim::SimulatedReader& device);
    /// The online reader on that device, or null.
    Reader* readerOf(const Sim::SimulatedReader& device) const;
    /// Scans until the tree shows the text, and stops.
    void scanUntilShown(const QString& text);

    void request(const Job& job);
    /// Returns when the jobs queued so far, and those that they queue, have run.
    void finishJobs();

    /// The first row of the tree whose first cell contains the text; invalid when there is none.
    QModelIndex row(const QString& text) const;
    /// What that row shows in all its cells, joined by "|".
    QString rowText(const QString& text) const;
    // These wait for the row.
    void clickRow(const QString& text);
    void doubleClickRow(const QString& text);
    /// Opens the row's context menu and chooses the entry.
    void chooseFromMenu(const QString& rowText, const QString& entry);

private:
    QTreeView* tree() const;
    QPoint pointAt(const QString& rowText);

    Orvane m_window;
    WindowDriver m_driver{&m_window};
};
