#pragma once

#include "ToolSpecificConfig.h"

#include <QWidget>

#include <algorithm>
#include <array>

class QComboBox;

/// The settings page of the temperature measurement: the id and chip of up to four tags.
class TagTempMeasureConfig : public QWidget, public ToolSpecificConfig
{
    Q_OBJECT

public:
    static constexpr int SlotCount = 4;
    static constexpr Qt::GlobalColor SlotColours[SlotCount] = {Qt::red, Qt::blue, Qt::yellow, Qt::green};

    TagTempMeasureConfig(ModelData* modelData, const QStringList& typeNames, QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    bool checkInput() override;

    /// Empty for a free slot.
    QString tagId(int slot) const { return m_tagIds[slot]; }
    /// An index into the type names.
    int tagType(int slot) const;
    bool hasTags() const
    {
        return std::any_of(m_tagIds.begin(), m_tagIds.end(), [](const QString& id) { return !id.isEmpty(); });
    }

private:
    std::array<QComboBox*, SlotCount> m_idBoxes;
    std::array<QComboBox*, SlotCount> m_typeBoxes;
    std::array<QString, SlotCount> m_tagIds;
};
