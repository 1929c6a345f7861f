#pragma once

#include "QkivButtonIcons.h"

#include <QAbstractButton>
#include <QIcon>
#include <QImage>

/// Which of the start and stop icons a button shows, told by its picture: "start", "stop", or
/// empty for any other.
inline QString shownRunIcon(const QAbstractButton& button)
{
    const auto image = [](const QIcon& icon) { return icon.pixmap(16).toImage(); };
    const QImage shown = image(button.icon());
    for (const char* name : {"start", "stop"}) {
        if (shown == image(QIcon(QkivGlobal::getButtonIconResourcePath(name))))
            return name;
    }
    return {};
}
