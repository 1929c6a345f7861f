#pragma once

#include <QPalette>

class QLabel;

/// Labels that tell a state by their colour.
namespace LabelColours {

/// For all colour groups.
void setColour(QLabel* label, QPalette::ColorRole role, const QColor& colour);
/// Sets the text and the background.
void setLabel(QLabel* label, const QString& text, const QColor& background);

} // namespace LabelColours
