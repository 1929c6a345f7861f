#pragma once

#include "VornEngineeringPage.h"

class Ui_CKivVornReflectedPowerSettingsClass;

/// Sets up the reflected-power measurement that a passive reader makes on its own.
class CKivVornReflectedPowerSettings : public VornEngineeringPage
{
    Q_OBJECT

public:
    CKivVornReflectedPowerSettings(QTextEdit* infoEdit, QWidget* parent);
    ~CKivVornReflectedPowerSettings() override;

    void activated() override;

private:
    /// Shows the reader's record and enables the controls, or only disables them: a record that
    /// cannot be read leaves the pane as it is, also after a write.
    void reloadSettings() override;
    void setRfpMeasurementData();

    std::unique_ptr<Ui_CKivVornReflectedPowerSettingsClass> m_ui;
};
