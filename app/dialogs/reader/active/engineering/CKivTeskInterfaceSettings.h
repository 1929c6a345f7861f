#pragma once

#include "ReaderEngineeringPage.h"

#include <memory>

class Ui_CKivTeskInterfaceSettingsClass;

/// Chooses the host interface that an active reader uses from its next power-up.
class CKivTeskInterfaceSettings : public ReaderEngineeringPage
{
    Q_OBJECT

public:
    CKivTeskInterfaceSettings(QTextEdit* infoEdit, QWidget* parent);
    ~CKivTeskInterfaceSettings() override;

private:
    void switchCommInterface();

    std::unique_ptr<Ui_CKivTeskInterfaceSettingsClass> m_ui;
};
