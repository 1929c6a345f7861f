/*
 * Decides whether a setting may be written by comparing what its controls show now with what they
 * showed untouched.
 */
#include "SettingControls.h"

#include <QMetaProperty>
#include <QWidget>

namespace {

/// Qt marks the property that holds a control's value as its "user" property.
QVariantList valuesOf(const QList<const QWidget*>& controls)
{
    QVariantList values;
    for (const QWidget* control : controls)
        values.append(control->metaObject()->userProperty().read(control));
    return values;
}

} // namespace

// The list must not be empty, as its first control becomes the gate.
SettingControls::SettingControls(std::initializer_list<const QWidget*> controls)
    : SettingControls(*controls.begin(), [list = QList<const QWidget*>(controls)] { return valuesOf(list); })
{
}

SettingControls::SettingControls(const QWidget* gate, Values shownValues)
    : m_gate(gate)
    , m_shownValues(std::move(shownValues))
{
}

bool SettingControls::isOffered() const
{
    return m_gate->isEnabled();
}

bool SettingControls::mayBeWritten() const
{
    // If a failed read left a default of 5, an untouched 5 is held back but a 7 is written.
    return isOffered() && (m_state->known || m_shownValues() != m_state->untouchedValues);
}
