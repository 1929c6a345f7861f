#pragma once

#include <QColor>

class QWidget;

/// Colours that tell series and rows apart, and small desktop helpers.
namespace QkivGlobal {

enum BeepMode {
    BeepOff,
    BeepShort,
    BeepLong,
};

/// One of seven dark colours, in a cycle.
QColor getAlternatingDarkColors(int i);
/// One of six light colours, in a cycle; a little darker for an odd row.
QColor getAlternatingRowColors(int i, int row);

/// The desktop has only one beep, so the audible modes sound alike.
void beep(BeepMode mode);
void centerWidgetOnScreen(QWidget* w);

} // namespace QkivGlobal
