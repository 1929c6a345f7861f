/*
 * Holds a tag's id, its displayed id and its type, which change only by assigning a whole object,
 * beside a map of named values that can grow later.
 */
#pragma once

#include <QVariantMap>

/// What identifies a tag, with room for further named values.
class TagData
{
public:
    TagData() = default;
    TagData(const QString& tagId, const QString& visualTagId, const QString& tagType)
        : m_tagId(tagId)
        , m_visualTagId(visualTagId)
        , m_tagType(tagType)
    {
    }
    TagData(const TagData&) = default;
    TagData& operator=(const TagData&) = default;
    virtual ~TagData() = default;

    /// The same tag, however it is displayed.
    bool operator==(const TagData& other) const { return m_tagId == other.m_tagId && m_tagType == other.m_tagType; }

    const QString& tagId() const { return m_tagId; }
    QString visualTagId() const { return m_visualTagId; }
    const QString& tagType() const { return m_tagType; }

    // A second value under the same key replaces the first.
    void addValue(const QString& key, const QVariant& value) { m_values.insert(key, value); }
    bool hasValue(const QString& key) const { return m_values.contains(key); }
    // Gives an invalid QVariant for an unknown key; hasValue() tells that from an invalid value
    // that was stored.
    QVariant value(const QString& key) const { return m_values.value(key); }

private:
    QString m_tagId;
    QString m_visualTagId;
    QString m_tagType;
    QVariantMap m_values;
};
