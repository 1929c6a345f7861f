#pragma once

#include "LabFunctionsPage.h"

class Ui_CKivVornLabFunctionsClass;

/// The unmodulated carrier of a passive reader, on the antenna of the user's choice.
class CKivVornLabFunctions : public LabFunctionsPage
{
    Q_OBJECT

public:
    CKivVornLabFunctions(QTextEdit* infoEdit, QWidget* parent);
    ~CKivVornLabFunctions() override;

private:
    void prepareControls() override;
    bool selectAntenna() override;

    std::unique_ptr<Ui_CKivVornLabFunctionsClass> m_ui;
};
