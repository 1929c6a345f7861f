/*
 * Stores input values under keys made of the page's class name and the field name, using the index
 * for a combo box and the "value" property for other widgets.
 */
#include "CachedInputs.h"

#include "Cache.h"

#include <QComboBox>

CachedInputs::CachedInputs(const QWidget* page, std::vector<Input> inputs)
    : m_keyPrefix(QString("ReaderSettings - %1 - ").arg(page->metaObject()->className()))
    , m_inputs(std::move(inputs))
{
}

// Combo boxes must be filled before this runs, as the index is checked against their entries: a
// remembered 3 in a box of two becomes 0.
void CachedInputs::loadValuesFromCache() const
{
    for (const Input& input : m_inputs) {
        const QVariant value = Cache::d.value(m_keyPrefix + input.field, input.defaultValue);
        if (auto* combo = qobject_cast<QComboBox*>(input.widget))
            combo->setCurrentIndex(value.toInt() >= 0 && value.toInt() < combo->count() ? value.toInt() : 0);
        else
            input.widget->setProperty("value", value);
    }
}

void CachedInputs::saveValuesToCache() const
{
    for (const Input& input : m_inputs) {
        const auto* combo = qobject_cast<QComboBox*>(input.widget);
        Cache::d.setValue(m_keyPrefix + input.field, combo ? combo->currentIndex() : input.widget->property("value"));
    }
}
