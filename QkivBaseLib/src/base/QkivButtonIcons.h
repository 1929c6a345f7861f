#pragma once

#include <QStringList>

/// Where the button icons are, and who made them.
namespace QkivGlobal {

/// The resource path of the named icon, or of a stand-in when there is no such icon.
QString getButtonIconResourcePath(const QString& name);

/// One credit line per icon set.
QStringList buttonLicenseStrings();

} // namespace QkivGlobal
