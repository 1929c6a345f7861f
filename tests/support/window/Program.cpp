/*
 * Drives the real main window from a test: it attaches simulated readers, queues jobs, and works
 * the tree by the text of its rows. The row actions go through pointAt(), which waits for the row,
 * scrolls to it and gives its centre in the viewport. Waiting keeps the event loop running, since
 * the window changes only while events are handled.
 */
#include "Program.h"

#include "Application.h"
#include "DeviceLink.h"
#include "JobCenter.h"
#include "QkivReaderManager.h"
#include "Reader.h"
#include "TestFailure.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <functional>

namespace {

constexpr int PatienceMs = 60'000;
constexpr int CheckIntervalMs = 1;

/// Runs the event loop until the condition holds. QTest::qWaitFor would sleep for 10 ms between
/// its rounds, while nothing is handled.
bool waitUntil(const std::function<bool()>& condition)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer check;
    QElapsedTimer clock;
    clock.start();
    // The condition is tested about once per millisecond inside this slot, so it should be cheap
    // and free of side effects.
    check.callOnTimeout(&loop, [&] {
        // As in QTest::qWaitFor, so that a condition may wait for an object to go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (condition() || clock.hasExpired(PatienceMs))
            loop.quit();
    });
    check.start(CheckIntervalMs);
    loop.exec();
    // Asked again, so that a condition which came true right at the time limit still counts.
    return condition();
}

QModelIndex findRow(const QAbstractItemModel* model, const QModelIndex& parent, const QString& text)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        // Depth first: a row is tested before its children, and these before the next sibling. A
        // parent that contains the text therefore wins over its child.
        const QModelIndex found = index.data().toString().contains(text) ? index : findRow(model, index, text);
        if (found.isValid())
            return found;
    }
    return {};
}

void chooseFromOpenMenu(const QString& entry)
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return failTest("No menu is open");
    for (QAction* action : menu->actions()) {
        // A disabled entry counts as not offered.
        if (action->text() == entry && action->isEnabled()) {
            menu->setActiveAction(action);
            return QTest::keyClick(menu, Qt::Key_Return);
        }
    }
    menu->close();
    failTest(QString("The menu does not offer \"%1\"").arg(entry));
}

} // namespace

Program::Program(const QStringList& arguments)
{
    m_window.init(QStringList("Vesmira") + arguments);
    m_window.show();
    // windowHandle() is null until the native window exists, so it is tested first.
    if (!waitUntil([this] { return m_window.windowHandle() && m_window.windowHandle()->isExposed(); }))
        failTest("The main window did not appear");
}

Reader* Program::attach(const Sim::SimulatedReader& device)
{
    if (component<QkivReaderManager>()->addReader(Sim::deviceTypeOf(device.address()), device.address()) !=
        QkivReaderManager::ADD_OK)
        qFatal("Could not attach the reader at %s", qPrintable(device.address()));
    return readerOf(device);
}

Reader* Program::readerOf(const Sim::SimulatedReader& device) const
{
    const auto* application = component<Application>();
    for (const QString& readerId : application->readerList()) {
        // The device name may be just the end of the address, as ttyS1 is of /dev/ttyS1.
        if (Reader* reader = application->reader(readerId); device.address().endsWith(reader->deviceName()))
            return reader;
    }
    return nullptr;
}

void Program::scanUntilShown(const QString& text)
{
    m_driver.click("startButton");
    // Called for its wait; the point is not used. The same button starts and stops the scan.
    pointAt(text);
    m_driver.click("startButton");
}

void Program::request(const Job& job)
{
    component<JobCenter>()->appendJop(job.type, job.params);
}

void Program::finishJobs()
{
    if (!QTest::qWaitFor([this] { return component<JobCenter>()->isIdle(); }, PatienceMs))
        failTest("The jobs did not end");
}

QModelIndex Program::row(const QString& text) const
{
    return findRow(tree()->model(), {}, text);
}

QString Program::rowText(const QString& text) const
{
    const QModelIndex first = row(text);
    QStringList cells;
    // An invalid index has no valid siblings, so a missing row gives an empty string.
    for (int column = 0; first.siblingAtColumn(column).isValid(); ++column)
        cells << first.siblingAtColumn(column).data().toString();
    return cells.join('|');
}

void Program::clickRow(const QString& text)
{
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, pointAt(text));
}

void Program::doubleClickRow(const QString& text)
{
    clickRow(text);
    // The row is looked up again, since the first click may have moved it.
    QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, pointAt(text));
}

void Program::chooseFromMenu(const QString& rowText, const QString& entry)
{
    const QPoint point = pointAt(rowText);
    // Queued before the signal goes out: a menu that runs its own event loop keeps the emit from
    // returning, and the choice has to be made inside that loop.
    QTimer::singleShot(0, &m_window, [entry] { chooseFromOpenMenu(entry); });
    emit tree()->customContextMenuRequested(point);
}

QTreeView* Program::tree() const
{
    return m_driver.find<QTreeView>("treeView");
}

QPoint Program::pointAt(const QString& rowText)
{
    if (!waitUntil([&] { return row(rowText).isValid(); }))
        failTest(QString("The tree has no row \"%1\"").arg(rowText));
    // The row is found anew by its text at each step, as a model index may become invalid when the
    // model changes. Scrolling comes first, so that the centre lies within the viewport.
    tree()->scrollTo(row(rowText));
    return tree()->visualRect(row(rowText)).center();
}
