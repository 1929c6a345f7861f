#pragma once

#include <QObject>

class QWidget;

/// Widens each window that would be shown narrower than its title, which the window manager would
/// otherwise cut. Installed on the application, it looks at every window as it is shown.
class TitleRoom : public QObject
{
public:
    using QObject::QObject;

    /// The width that the window needs for its title, at most the screen's.
    static int neededWidth(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
