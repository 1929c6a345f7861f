/*
 * Couples the trace model's collecting to the dock, whether showTraceWindow() or the user shows or
 * hides it. The test is isHidden(), so a dock merely covered by another tab goes on collecting.
 */
#include "TraceWindowManager.h"

#include "QkivTraceModel.h"

#include <QDockWidget>
#include <QPushButton>
#include <QTableView>

namespace {

constexpr int InitialViewHeight = 65;

} // namespace

TraceWindowManager::TraceWindowManager(QDockWidget* dock, QTableView* view, QPushButton* clearButton,
                                       QPushButton* exportButton, QObject* parent)
    : QObject(parent)
    , m_dock(dock)
    , m_model(new QkivTraceModel(this))
{
    dock->hide();
    m_model->setView(view);
    connect(clearButton, &QPushButton::clicked, m_model, &QkivTraceModel::clear);
    connect(exportButton, &QPushButton::clicked, m_model, &QkivTraceModel::exportTrace);
    // Closed by its own button, the window would go on collecting lines that nobody sees.
    connect(dock, &QDockWidget::visibilityChanged, this, [this] { m_model->setEnabled(!m_dock->isHidden()); });
    view->resize(0, InitialViewHeight);
}

void TraceWindowManager::showTraceWindow(bool show)
{
    m_model->setEnabled(show);
    // Has to come before setVisible(), after which the dock no longer counts as hidden. A repeated
    // call with true keeps the lines in view.
    if (show && !m_dock->isVisible())
        m_model->clear();
    m_dock->setVisible(show);
}
