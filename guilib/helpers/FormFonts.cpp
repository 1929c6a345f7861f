#include "FormFonts.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr int TextPadding = 16;
constexpr int IconSpacing = 4;
constexpr int CaptionMargin = 4;

QFont withMonospaceFallback(QFont font)
{
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

bool asksForMonospace(const QWidget* widget)
{
    const QString family = widget->font().family();
    return widget->testAttribute(Qt::WA_SetFont) && (family == "Lucida Console" || family.startsWith("Courier"));
}

/// The width below which the control clips its text; 0 for controls that scroll or wrap.
int neededWidth(const QWidget* widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        // Its size hint is no measure: the style pads short captions to a standard width.
        if (button->text().isEmpty())
            return 0;
        const int iconWidth = button->icon().isNull() ? 0 : button->iconSize().width() + IconSpacing;
        return metrics.size(Qt::TextShowMnemonic, button->text()).width() + iconWidth + TextPadding;
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        const int places = edit->inputMask().isEmpty() ? 0 : edit->displayText().size();
        return places == 0 ? 0 : places * metrics.horizontalAdvance('0') + TextPadding;
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->wordWrap() || label->text().isEmpty() ? 0 : label->sizeHint().width();

    const bool hintFitsText = widget->layout() || qobject_cast<const QAbstractSpinBox*>(widget) ||
                              qobject_cast<const QComboBox*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
                              qobject_cast<const QRadioButton*>(widget);
    return hintFitsText ? widget->minimumSizeHint().width() : 0;
}

void growToFit(QWidget* widget)
{
    // A minimum counts as a limit too: a layout takes it in place of the widget's own hint.
    const bool limited = widget->minimumWidth() > 0 || widget->maximumWidth() < QWIDGETSIZE_MAX;
    if (!limited || widget->isWindow())
        return;
    const int width = neededWidth(widget);
    widget->setMaximumWidth(qMax(width, widget->maximumWidth()));
    widget->setMinimumWidth(qMax(width, widget->minimumWidth()));
    if (qobject_cast<QPushButton*>(widget) && width > 0)
        widget->setMaximumHeight(qMax(widget->fontMetrics().height() + CaptionMargin, widget->maximumHeight()));
}

/// The style draws a combo box's entries as menu items, which cut an entry with an ampersand in
/// the middle ("Lock &...rmalock"); a plain item delegate shows it whole.
void showAmpersandsWhole(QComboBox* box)
{
    for (int index = 0; index < box->count(); ++index) {
        if (box->itemText(index).contains('&')) {
            box->setItemDelegate(new QStyledItemDelegate(box));
            return;
        }
    }
}

} // namespace

QFont FormFonts::monospace(int pointSize, const QString& family)
{
    return withMonospaceFallback(QFont(family, pointSize));
}

void FormFonts::adapt(QWidget* form)
{
    const QList<QWidget*> widgets = form->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (asksForMonospace(widget))
            widget->setFont(withMonospaceFallback(widget->font()));
        if (auto* box = qobject_cast<QComboBox*>(widget))
            showAmpersandsWhole(box);
    }
    // Backwards, so that a group box is measured after what it holds.
    std::for_each(widgets.rbegin(), widgets.rend(), growToFit);
}
