#pragma once

#include "Bench.h"
#include "ButtonIcons.h"
#include "Csv.h"
#include "Export.h"
#include "MeasurementPlot.h"
#include "ModalAnswers.h"
#include "ModalScript.h"
#include "RfDetectorFeature.h"
#include "TabWidget.h"
#include "TestFiles.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

/// The one of that class which the user sees.
template <typename Widget>
Widget* shown(const WindowDriver& window)
{
    const QList<Widget*> widgets = window.window()->findChildren<Widget*>();
    const auto found = std::find_if(widgets.begin(), widgets.end(), std::mem_fn(&QWidget::isVisible));
    return found == widgets.end() ? nullptr : *found;
}

/// Clicks the button, and waits until the page has worked and is idle again.
inline void runToEnd(WindowDriver& window, const QString& button = "startFreqSweepButton")
{
    constexpr int PatienceMs = 60000;
    QSignalSpy idle(shown<TabWidget>(window), &TabWidget::idle);
    window.click(button);
    QVERIFY(idle.wait(PatienceMs));
}

/// The button's text, followed by "[start]" or "[stop]" when it shows one of those icons.
inline QString buttonFace(const WindowDriver& window, const QString& name)
{
    const QString icon = shownRunIcon(*window.find<QAbstractButton>(name));
    return window.text(name) + (icon.isEmpty() ? QString() : " [" + icon + ']');
}

/// Clicks the button twice in a row, as a quick double click does, while a message box is expected,
/// and gives the texts of the boxes that came.
inline void startTwiceQuickly(WindowDriver& window, const QString& button, QStringList& boxTexts)
{
    ModalAnswers modals;
    modals.expectBox();
    window.click(button);
    window.click(button);
    QTRY_VERIFY(modals.allAnswered());
    QCoreApplication::processEvents();
    boxTexts = modals.texts();
}

/// Clicks the button twice while the page works, then waits until it is idle again. Returns how
/// the button looked after each click, marked if it was disabled or the page had stopped working.
inline QStringList stopTwiceDuringARun(WindowDriver& window, const QString& button)
{
    const TabWidget* page = shown<TabWidget>(window);
    QStringList faces;
    window.when([page] { return page->isWorking(); },
                [&] {
                    for (int click = 0; click < 2; ++click) {
                        window.click(button);
                        faces.append(buttonFace(window, button) + (window.isEnabled(button) ? "" : " disabled") +
                                     (page->isWorking() ? "" : " idle"));
                    }
                    window.saveScreenshot("stopping");
                });
    runToEnd(window, button);
    return faces;
}

/// The rows of the current page's table, as an export writes them.
inline QStringList tableRows(const WindowDriver& window)
{
    const QAbstractItemModel& model = *shown<TabWidget>(window)->findChild<QTableView*>()->model();
    return Csv::table(model, 0, model.rowCount()).split('\n', Qt::SkipEmptyParts).mid(1);
}

/// What the visible plot draws for its n-th curve of that title.
inline QVector<QPointF> curvePoints(const WindowDriver& window, const QString& title, int n = 0)
{
    QVector<QPointF> points;
    for (const QwtPlotItem* item : shown<QwtPlot>(window)->itemList(QwtPlotItem::Rtti_PlotCurve)) {
        if (item->title().text() != title || n-- != 0)
            continue;
        const auto* curve = static_cast<const QwtPlotCurve*>(item);
        for (size_t i = 0; i < curve->dataSize(); ++i)
            points.append(curve->sample(int(i)));
    }
    return points;
}

/// Exports the current tab under the proposed name, which must begin with the prefix, and returns the file.
inline QByteArray exported(WindowDriver& window, const QString& prefix, const QString& button = "exportSweepButton")
{
    const QTemporaryDir folder;
    Export::rememberFolderOf(folder.filePath("any"));
    ModalAnswers modals;
    modals.expectFileDialogAndAccept();
    window.click(button);
    return readFile(folder.filePath(QDir(folder.path()).entryList({prefix + "2*"}).value(0)));
}

inline void fixReflection(Sim::SimulatedReader& device, int i, int q, int gain)
{
    device.with<Sim::RfDetectorFeature>(
        [=](auto& detector) { detector.fixedReflection = QkivByteWriter().u8(i).u8(q).u8(gain).bytes(); });
}

inline Sim::CommandFault reflectionFailsAt(quint32 frequencyKHz)
{
    return Sim::CommandFault::on(Sim::Command::Analyze, QkivByteWriter().u8(1).u24(frequencyKHz).bytes());
}
