#pragma once

#include "TagContainer.h"

#include <QSet>

#include <optional>

class ReaderEntry;

/// The row of one antenna: the tags that it heard, whether it is the active one, and its reflected
/// power. It has no property table of its own and shows its reader's.
class AntennaEntry : public TagContainer
{
    Q_OBJECT

public:
    AntennaEntry(ReaderEntry* reader, uint antennaId);

    uint antennaId() const { return m_antennaId; }
    int tagCount() const { return childCount(); }
    QSet<QString> uniqueTagIds() const;

    // What these set is announced by the next tick or scan hook. Powers are in hundredths of dBm.
    void setActive(bool active) { m_active = active; }
    void setReflectedPowerValue(int value);
    void setReflectedPowerError(bool error, int value);

    TagEntry* appendTag(const QString& tagType, const QString& tagId, const QString& visualTagId) override;

    void updateDynamicInfo(const QElapsedTimer& now) override;
    void inventoryAboutToStart() override;
    void inventoryStoped() override;

    int itemType() const override { return AntennaRow; }
    QVariant data(int column, int role) const override;
    int informationRowCount() const override { return parent()->informationRowCount(); }
    QList<int> informationSpan() const override { return parent()->informationSpan(); }
    QVariant information(int row, int column, int role) const override;

private:
    QVariant displayText(int column) const;
    QBrush background() const;

    ReaderEntry* m_reader;
    uint m_antennaId;
    bool m_active = false;
    std::optional<int> m_reflectedPower;
    bool m_reflectedPowerError = false;
};
