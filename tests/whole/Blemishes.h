#pragma once

#include <QStringList>

class QAbstractItemView;
class QWidget;

/// What is wrong with the look of a window as it is shown now: icons and pictures that could not be
/// loaded, buttons, labels and list entries too small for their text, and cells drawn with labels
/// whose text touches their border.
QStringList blemishesOf(const QWidget& window);

/// The texts of the cells in sight that are too narrow for them; of one column, or of all for -1.
QStringList clippedCells(const QAbstractItemView& view, int column = -1);
