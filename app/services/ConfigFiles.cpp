#include "ConfigFiles.h"

namespace {

constexpr char Organisation[] = "Kivolt";

} // namespace

std::unique_ptr<QSettings> ConfigFiles::open(const QString& name)
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, Organisation, name);
}

QString ConfigFiles::folder(QSettings::Scope scope, const QString& name)
{
    const QLatin1String suffix(".ini");
    const QString path = QSettings(QSettings::IniFormat, scope, Organisation, name).fileName();
    return path.endsWith(suffix) ? path.chopped(suffix.size()) : path;
}
