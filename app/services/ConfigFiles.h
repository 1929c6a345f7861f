#pragma once

#include <QSettings>

#include <memory>

/// Where the program keeps its INI files and the folders beside them. Usable before the
/// application object exists.
namespace ConfigFiles {

/// The user's INI file of that name.
std::unique_ptr<QSettings> open(const QString& name);

/// The folder that has the path of an INI file without its suffix. Without a name it is the
/// organisation's own folder.
QString folder(QSettings::Scope scope, const QString& name = {});

} // namespace ConfigFiles
