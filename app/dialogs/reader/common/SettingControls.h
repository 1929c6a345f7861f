#pragma once

#include <QVariantList>

#include <functional>
#include <memory>

class QWidget;

/// The controls of one reader setting, and the knowledge whether what they show may be written.
/// After a failed read they show a default, which must not reach the reader unless the user has
/// changed it. Copies share that knowledge, so that a table of steps and the class that made it
/// can both hold the controls.
class SettingControls
{
public:
    using Values = std::function<QVariantList()>;

    /// Boxes, sliders and edits. The setting takes part while the first of them is enabled.
    SettingControls(std::initializer_list<const QWidget*> controls);
    /// For a setting that is shown in some other way, such as a table.
    SettingControls(const QWidget* gate, Values shownValues);

    bool isOffered() const;
    bool mayBeWritten() const;

    /// Whether the reader's value is known, from a read or from a write.
    void setKnown(bool known) { m_state->known = known; }
    /// Call when the controls have been filled: any later difference is the user's doing.
    void noteShown() { m_state->untouchedValues = m_shownValues(); }

private:
    struct State
    {
        QVariantList untouchedValues;
        bool known = false;
    };

    const QWidget* m_gate;
    Values m_shownValues;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
