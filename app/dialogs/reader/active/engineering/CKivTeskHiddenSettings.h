#pragma once

#include "ReaderEngineeringPage.h"

#include <memory>

class Ui_CKivTeskHiddenSettingsClass;

/// The permanent frequency offset of an active reader.
class CKivTeskHiddenSettings : public ReaderEngineeringPage
{
    Q_OBJECT

public:
    CKivTeskHiddenSettings(QTextEdit* infoEdit, QWidget* parent);
    ~CKivTeskHiddenSettings() override;

    void activated() override { reloadAfresh(); }

private:
    void reloadSettings() override;
    void setFrequOffset();

    std::unique_ptr<Ui_CKivTeskHiddenSettingsClass> m_ui;
};
