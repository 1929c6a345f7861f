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
    /// The reload after a write, which says so in the pane when the record cannot be read back.
    void reloadSettings() override;
    /// Shows the reader's record and enables the controls, or disables them. True for success.
    bool readRecord();
    void setRfpMeasurementData();

    std::unique_ptr<Ui_CKivVornReflectedPowerSettingsClass> m_ui;
};
