#pragma once

#include <QObject>

class QDockWidget;
class QPushButton;
class QTableView;
class QkivTraceModel;

/// Binds the trace table to the main window's trace dock and its two buttons.
class TraceWindowManager : public QObject
{
    Q_OBJECT

public:
    TraceWindowManager(QDockWidget* dock, QTableView* view, QPushButton* clearButton, QPushButton* exportButton,
                       QObject* parent = nullptr);

    /// A hidden window takes no lines, and starts empty when it is shown again.
    void showTraceWindow(bool show);

private:
    QDockWidget* m_dock;
    QkivTraceModel* m_model;
};
