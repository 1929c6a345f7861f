#pragma once

#include <QComboBox>

/// A reader's value in a combo box. A value without an item leaves the box without a selection,
/// and for as long as that lasts the value goes back to the reader as it came.
namespace ComboValue {

inline void selectData(QComboBox* box, int value)
{
    box->setCurrentIndex(box->findData(value));
}

/// For a box whose items carry their value as data.
template <typename Value>
Value dataOr(const QComboBox* box, Value valueRead)
{
    return box->currentIndex() < 0 ? valueRead : static_cast<Value>(box->currentData().toInt());
}

/// For a box whose index is the value.
template <typename Value>
Value indexOr(const QComboBox* box, Value valueRead)
{
    return box->currentIndex() < 0 ? valueRead : static_cast<Value>(box->currentIndex());
}

} // namespace ComboValue
