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
    void reloadSettings() override;
    void setRfpMeasurementData();

    std::unique_ptr<Ui_CKivVornReflectedPowerSettingsClass> m_ui;
};
