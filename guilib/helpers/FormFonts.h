#pragma once

#include <QFont>

class QWidget;

/// Forms ask for fonts by name, and the machine may have only others, of other widths.
namespace FormFonts {

/// The named font, or another fixed-pitch one where it is missing.
QFont monospace(int pointSize = -1, const QString& family = "Lucida Console");

/// Call after setupUi(). Gives the form's monospace fonts that fallback, and lets a control or
/// group with a set minimum or maximum width grow until its texts fit.
void adapt(QWidget* form);

} // namespace FormFonts
