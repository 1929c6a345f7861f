#pragma once

#include "ANTENNA_Information.h"
#include "BATTERY_Information.h"
#include "FREQUENCY_Information.h"
#include "GENERIC_Information.h"
#include "HANDLE_Information.h"
#include "MEMORY_Information.h"
#include "MESSAGEID_Information.h"
#include "NXP_BRANDID_Information.h"
#include "PC_Information.h"
#include "RN16_Information.h"
#include "RSSI_Information.h"
#include "STATE_Information.h"
#include "TRIGGER_Information.h"

#include <QVariant>

#include <variant>

/// The closed set of records that a tag event can carry.
template <typename... Records>
struct RecordSet
{
    static constexpr uint count = sizeof...(Records);
    /// One record held by value, or a value of any other type that was handed over as a QVariant.
    using Slot = std::variant<Records..., QVariant>;

    /// The record inside the variant, without a copy; null if it holds something else.
    template <typename Record>
    static const Record* cast(const QVariant& variant)
    {
        return variant.userType() == qMetaTypeId<Record>() ? static_cast<const Record*>(variant.constData()) : nullptr;
    }

    /// Calls the visitor with the record inside the variant, as its own class. Anything else is skipped.
    template <typename Visitor>
    static void visit(const QVariant& variant, Visitor visitor)
    {
        const auto offer = [&visitor](const auto* record) {
            if (record)
                visitor(*record);
            return record != nullptr;
        };
        (offer(cast<Records>(variant)) || ...);
    }

    /// Calls the visitor with the record in the slot, as its own class. Anything else is skipped.
    template <typename Visitor>
    static void visit(const Slot& slot, Visitor visitor)
    {
        std::visit(
            [&visitor](const auto& record) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(record)>, QVariant>)
                    visitor(record);
            },
            slot);
    }

    /// A record inside a variant becomes that record; anything else stays the variant.
    static Slot slotOf(const QVariant& variant)
    {
        Slot slot(std::in_place_type<QVariant>, variant);
        visit(variant, [&slot](const auto& record) { slot = record; });
        return slot;
    }

    static QVariant variantOf(const Slot& slot)
    {
        if (const auto* variant = std::get_if<QVariant>(&slot))
            return *variant;
        QVariant result;
        visit(slot, [&result](const auto& record) { result = QVariant::fromValue(record); });
        return result;
    }

    /// Calls the function with a default record of each class.
    template <typename Function>
    static void forEachClass(Function function)
    {
        (function(Records()), ...);
    }
};

using TagRecords =
    RecordSet<RSSI_Information, MEMORY_Information, TRIGGER_Information, ANTENNA_Information, FREQUENCY_Information,
              HANDLE_Information, STATE_Information, BATTERY_Information, PC_Information, MESSAGEID_Information,
              RN16_Information, NXP_BRANDID_Information, GENERIC_Information>;
