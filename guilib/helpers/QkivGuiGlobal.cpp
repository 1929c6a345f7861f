/*
 * Picks colours from fixed tables by a wrapping index, and offers a beep and a centring helper.
 */
#include "QkivGuiGlobal.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <array>

namespace {

constexpr std::array DarkColors = {Qt::darkGreen, Qt::darkBlue,   Qt::darkCyan, Qt::darkMagenta,
                                   Qt::darkRed,   Qt::darkYellow, Qt::darkGray};
constexpr std::array RowColors = {qRgb(255, 230, 191), qRgb(255, 255, 191), qRgb(191, 255, 191),
                                  qRgb(199, 255, 255), qRgb(234, 191, 255), qRgb(255, 191, 239)};
constexpr int OddRowDarkness = 110;

} // namespace

QColor QkivGlobal::getAlternatingDarkColors(int i)
{
    // Index 7 gives the first colour again; the cast keeps a negative index within the table too.
    return DarkColors[static_cast<size_t>(i) % DarkColors.size()];
}

QColor QkivGlobal::getAlternatingRowColors(int i, int row)
{
    const QColor base(RowColors[static_cast<size_t>(i) % RowColors.size()]);
    // Testing for 0 counts row -1 as odd as well, though its remainder is -1.
    return row % 2 == 0 ? base : base.darker(OddRowDarkness);
}

void QkivGlobal::beep(BeepMode mode)
{
    if (mode == BeepShort || mode == BeepLong)
        QApplication::beep();
}

void QkivGlobal::centerWidgetOnScreen(QWidget* w)
{
    // This uses the current size, so a later resize puts the widget off centre.
    w->move(QGuiApplication::primaryScreen()->availableGeometry().center() - w->rect().center());
}
