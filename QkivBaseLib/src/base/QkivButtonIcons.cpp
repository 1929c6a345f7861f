/*
 * Turns an icon name into a Qt resource path, with one fixed icon as fallback, and lists the
 * credits.
 */
#include "QkivButtonIcons.h"

#include <QFileInfo>

QString QkivGlobal::getButtonIconResourcePath(const QString& name)
{
    const QString path = ":/button/" + name;
    return QFileInfo(path).isFile() ? path : QStringLiteral(":/button/burn_disk");
}

QStringList QkivGlobal::buttonLicenseStrings()
{
    return {"Icons by https://invent.kde.org/frameworks/oxygen-icons", "Icons by http://tango.freedesktop.org"};
}
