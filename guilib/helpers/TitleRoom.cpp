#include "TitleRoom.h"

#include <QEvent>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QVariant>

namespace {

/// What a title bar takes besides the title: the window's icon and its buttons.
constexpr int TitleBarRoom = 150;
constexpr char WidenedProperty[] = "vesmiraTitleRoom";

// A message box fixes its size to its layout's when it is shown, so the room goes into the layout.
void widenBox(QMessageBox* box, int width)
{
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (!grid || box->property(WidenedProperty).toBool())
        return;
    box->setProperty(WidenedProperty, true);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

int TitleRoom::neededWidth(const QWidget* window)
{
    if (window->windowTitle().isEmpty())
        return 0;
    QFont font = window->font();
    font.setBold(true);
    const int width = QFontMetrics(font).horizontalAdvance(window->windowTitle()) + TitleBarRoom;
    return qMin(width, window->screen()->availableGeometry().width());
}

bool TitleRoom::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    const Qt::WindowType type = window->windowType();
    if (!window->isWindow() || type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen ||
        window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return false;
    const int width = neededWidth(window);
    if (auto* box = qobject_cast<QMessageBox*>(window))
        widenBox(box, width);
    else if (window->width() < width && window->maximumWidth() >= width)
        window->resize(width, window->height());
    return false;
}
