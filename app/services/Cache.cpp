#include "Cache.h"

#include "ConfigFiles.h"

namespace {

constexpr char FileKey[] = "Cache";

} // namespace

Cache Cache::d;

Cache::Cache()
    : m_file(ConfigFiles::open(".Vesmira Cache"))
{
    m_values = m_file->value(FileKey).toMap();
}

Cache::~Cache()
{
    m_file->setValue(FileKey, m_values);
}

QVariant Cache::value(const QString& key, const QVariant& defaultValue) const
{
    return m_values.value(key, defaultValue);
}

void Cache::setValue(const QString& key, const QVariant& value)
{
    m_values.insert(key, value);
    m_file->setValue(FileKey, m_values);
}
