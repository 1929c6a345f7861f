#pragma once

#include "AttenuationControl.h"
#include "ToolDialog.h"

class QLineEdit;

/// A tool that names its reader and has a "Power" box. The reader gets its attenuation back afterwards.
class PowerTool : public ToolDialog
{
    Q_OBJECT

protected:
    using ToolDialog::ToolDialog;

    /// The form also has a readerIdEdit, an attenuationSlider and an attenuationLabel.
    template <typename Form>
    void setUpForm(Form& form)
    {
        ToolDialog::setUpForm(form);
        m_readerIdEdit = form.readerIdEdit;
        m_attenuationLabel = form.attenuationLabel;
        m_attenuation.emplace(form.attenuationSlider, form.attenuationLabel, static_cast<ConfigDialog&>(*this));
    }

    void takeChoice(QkivReaderInterface& reader, const QStringList& tags) override;
    /// Sends the slider's value and shows how that went.
    bool applyAttenuation();

private:
    QLineEdit* m_readerIdEdit = nullptr;
    QLabel* m_attenuationLabel = nullptr;
    std::optional<AttenuationControl> m_attenuation;
};
