#pragma once

#include "Gen2OperationDialog.h"

#include <memory>

class Ui_CGen2KillDialogClass;

/// Kills a tag with its kill password. A killed tag never answers again.
class CGen2KillDialog : public Gen2OperationDialog
{
    Q_OBJECT

public:
    explicit CGen2KillDialog(QWidget* parent = nullptr);
    ~CGen2KillDialog() override;

private:
    bool prepare() override;
    void operate() override;

    std::unique_ptr<Ui_CGen2KillDialogClass> m_ui;
};
