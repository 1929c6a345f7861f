#include "Blemishes.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

constexpr int IconProbeSize = 16;
/// What a line edit keeps free on either side of its text.
constexpr int TextMargin = 2;

// An icon that was never set has no key; one whose file is missing has a key and nothing to show.
bool isBroken(const QIcon& icon)
{
    return icon.cacheKey() != 0 && icon.pixmap(IconProbeSize).isNull();
}

bool hasBrokenPicture(const QLabel& label)
{
    // A wizard keeps empty labels for the pictures that it was not given.
    if (label.window()->inherits("QWizard") && !label.parent()->inherits("QWizardPage"))
        return false;
    // Only this overload tells a null picture from none.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return label.pixmap() && label.pixmap()->isNull();
    QT_WARNING_POP
}

bool isTooSmall(const QLabel& label)
{
    if (label.text().isEmpty())
        return false;
    if (label.wordWrap())
        return label.heightForWidth(label.width()) > label.height();
    // A minimum size would be part of the label's own hint.
    QLabel twin(label.text());
    twin.setTextFormat(label.textFormat());
    twin.setFont(label.font());
    return twin.sizeHint().width() > label.width() || twin.sizeHint().height() > label.height();
}

bool isTooSmall(const QAbstractButton& button)
{
    if (button.text().isEmpty() || button.inherits("QToolButton"))
        return false;
    if (!qobject_cast<const QPushButton*>(&button))
        return button.sizeHint().width() > button.width();
    // A push button's hint has room to spare.
    const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    const int iconWidth = button.icon().isNull() ? 0 : button.iconSize().width();
    return text.width() + iconWidth > button.width() || text.height() > button.height();
}

// Also where a password shows as dots.
bool isTooSmall(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect room = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    return edit.fontMetrics().horizontalAdvance(edit.displayText()) > room.width() - 2 * TextMargin;
}

QString blemishOf(const QWidget& widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return isTooSmall(*edit) ? "clips " + edit->displayText() : QString();
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return hasBrokenPicture(*label) ? "has no picture" : isTooSmall(*label) ? "clips " + label->text() : QString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return isBroken(button->icon()) ? "has no icon" : isTooSmall(*button) ? "clips " + button->text() : QString();
    return {};
}

} // namespace

QStringList blemishesOf(const QWidget& window)
{
    QStringList blemishes;
    if (isBroken(window.windowIcon()))
        blemishes << "the window has no icon";
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != &window)
            continue;
        if (const QString blemish = blemishOf(*widget); !blemish.isEmpty())
            blemishes << widget->objectName() + ' ' + blemish;
    }
    return blemishes;
}
