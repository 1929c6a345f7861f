#include "ByteControls.h"

#include "ComboValue.h"

#include <QCheckBox>
#include <QSpinBox>

ByteControls::ByteControls(std::initializer_list<QWidget*> controls)
    : m_controls(controls)
    , m_shown(m_controls.size(), '\0')
{
}

bool ByteControls::show(const QByteArray& value)
{
    if (value.size() != m_controls.size())
        return false;
    m_shown = value;
    for (int i = 0; i < value.size(); ++i) {
        const auto byte = static_cast<uchar>(value[i]);
        if (auto* flag = qobject_cast<QCheckBox*>(m_controls[i]))
            flag->setChecked(byte != 0);
        else if (auto* choice = qobject_cast<QComboBox*>(m_controls[i]))
            choice->setCurrentIndex(byte);
        else if (auto* number = qobject_cast<QSpinBox*>(m_controls[i]))
            number->setValue(byte);
    }
    return true;
}

QByteArray ByteControls::value() const
{
    QByteArray value = m_shown;
    for (int i = 0; i < value.size(); ++i) {
        if (const auto* flag = qobject_cast<QCheckBox*>(m_controls[i]))
            value[i] = flag->isChecked();
        else if (const auto* choice = qobject_cast<QComboBox*>(m_controls[i]))
            value[i] = ComboValue::indexOr(choice, m_shown[i]);
        else if (const auto* number = qobject_cast<QSpinBox*>(m_controls[i]))
            value[i] = static_cast<char>(number->value());
    }
    return value;
}
