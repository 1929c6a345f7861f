#pragma once

#include "Gen2OperationDialog.h"

#include <memory>

class Ui_CGen2SetPasswordDialogClass;

/// Gives a tag a new kill or access password. The last outcome stays on show from one run to the next.
class CGen2SetPasswordDialog : public Gen2OperationDialog
{
    Q_OBJECT

public:
    explicit CGen2SetPasswordDialog(QWidget* parent = nullptr);
    ~CGen2SetPasswordDialog() override;

private:
    bool prepare() override;
    void operate() override;

    std::unique_ptr<Ui_CGen2SetPasswordDialogClass> m_ui;
};
