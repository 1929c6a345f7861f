#pragma once

#include "VornEngineeringPage.h"

class Ui_CKivVornInterfaceSettingsClass;

/// Chooses the host interface and baud rate that a passive reader uses from its next power-up on.
class CKivVornInterfaceSettings : public VornEngineeringPage
{
    Q_OBJECT

public:
    CKivVornInterfaceSettings(QTextEdit* infoEdit, QWidget* parent);
    ~CKivVornInterfaceSettings() override;

private:
    void switchCommInterface();
    void switchCommBaudrate();

    std::unique_ptr<Ui_CKivVornInterfaceSettingsClass> m_ui;
};
