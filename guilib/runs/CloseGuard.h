#pragma once

#include <QObject>

#include <functional>

class QWidget;

/// Makes a window ignore Escape and its close button while it is busy. The program itself can
/// still end a dialog with accept(), reject() or done(), as it must when the reader is lost.
class CloseGuard : public QObject
{
    Q_OBJECT

public:
    /// The guard becomes a child of the window.
    CloseGuard(QWidget* window, std::function<bool()> isBusy);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool()> m_isBusy;
};
