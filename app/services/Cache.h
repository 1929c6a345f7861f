#pragma once

#include <QVariantMap>

#include <memory>

class QSettings;

/// Remembers what the user last entered or chose, across restarts. A key is made of parts joined
/// by " - ": the area, the dialog or tool where the area has several, and the field.
class Cache
{
public:
    static Cache d;

    Cache();
    virtual ~Cache();

    QVariant value(const QString& key, const QVariant& defaultValue = {}) const;
    void setValue(const QString& key, const QVariant& value);

private:
    QVariantMap m_values;
    std::unique_ptr<QSettings> m_file;
};
