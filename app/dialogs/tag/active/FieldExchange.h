#pragma once

#include "ComboValue.h"

#include <QCheckBox>
#include <QSpinBox>

/// Carries values between a record and its controls, in either direction, so that one list of
/// pairs serves both showing and taking.
class FieldExchange
{
public:
    enum Direction {
        Show,
        Take,
    };

    explicit FieldExchange(Direction direction)
        : m_shows(direction == Show)
    {
    }

    /// A value above the box's range shows as its maximum.
    template <typename Value>
    void number(QSpinBox* box, Value& value) const
    {
        if (m_shows)
            box->setValue(static_cast<int>(qMin<qint64>(value, box->maximum())));
        else
            value = static_cast<Value>(box->value());
    }

    /// A value without an item shows as no selection, and stays as it is while that lasts.
    void choice(QComboBox* box, quint8& value, int valueOfFirstItem = 0) const
    {
        if (m_shows)
            box->setCurrentIndex(value - valueOfFirstItem);
        else
            value = ComboValue::indexOr(box, value - valueOfFirstItem) + valueOfFirstItem;
    }

    void used(QCheckBox* box, quint8& value) const
    {
        if (m_shows)
            box->setChecked(value != 0);
        else
            value = box->isChecked();
    }

    /// A bit without a box is taken as 0.
    void bits(std::initializer_list<std::pair<QCheckBox*, quint16>> boxes, quint16& word) const
    {
        if (!m_shows)
            word = 0;
        for (const auto& [box, mask] : boxes) {
            if (m_shows)
                box->setChecked(word & mask);
            else if (box->isChecked())
                word |= mask;
        }
    }

private:
    bool m_shows;
};
