#pragma once

#include <QStringList>

class QWidget;

/// What is wrong with the look of a window as it is shown now: icons and pictures that could not be
/// loaded, and buttons and labels too small for their text.
QStringList blemishesOf(const QWidget& window);
