/*
 * Recolours a label by changing one role in a copy of its palette, so the other roles keep their
 * brushes.
 */
#include "LabelColours.h"

#include <QLabel>

void LabelColours::setColour(QLabel* label, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setBrush(role, colour);
    label->setPalette(palette);
}

void LabelColours::setLabel(QLabel* label, const QString& text, const QColor& background)
{
    label->setText(text);
    setColour(label, QPalette::Window, background);
}
