#pragma once

#include "LabFunctionsPage.h"

#include <memory>

class Ui_CKivTeskLabFunctionsClass;

/// The unmodulated carrier of an active reader, which begins at the frequency that the reader uses.
class CKivTeskLabFunctions : public LabFunctionsPage
{
    Q_OBJECT

public:
    CKivTeskLabFunctions(QTextEdit* infoEdit, QWidget* parent);
    ~CKivTeskLabFunctions() override;

private:
    void prepareControls() override;

    std::unique_ptr<Ui_CKivTeskLabFunctionsClass> m_ui;
};
