#pragma once

#include <QStringList>

#include <vector>

/// What one NXP chip calls the bits of its configuration word.
struct NxpChipLayout
{
    /// Neighbouring bits of one kind.
    struct Group
    {
        QString name;
        QStringList bitNames;
    };

    /// The name of a bit that is reserved for future use.
    static constexpr char Reserved[] = "RFU";

    static const std::vector<NxpChipLayout>& all();

    QString modelMarker; ///< the model names of such chips contain it
    QString chip;
    std::vector<Group> groups; ///< 16 bits in all, from the most significant
};
