#pragma once

#include <QVariant>

#include <vector>

class QWidget;

/// The inputs that a page remembers in the cache: spin boxes, sliders and combo boxes.
class CachedInputs
{
public:
    struct Input
    {
        const char* field;
        QWidget* widget;
        double defaultValue;
    };

    CachedInputs() = default;
    /// The page's class name becomes part of the keys.
    CachedInputs(const QWidget* page, std::vector<Input> inputs);

    /// A combo box that lacks the remembered entry gets its first.
    void loadValuesFromCache() const;
    void saveValuesToCache() const;

private:
    QString m_keyPrefix;
    std::vector<Input> m_inputs;
};
