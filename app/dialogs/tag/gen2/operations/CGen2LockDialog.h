#pragma once

#include "Gen2OperationDialog.h"

#include <memory>

class Ui_CGen2LockDialogClass;

/// Locks or unlocks a password or a memory bank of a tag, and explains what the choice will do.
class CGen2LockDialog : public Gen2OperationDialog
{
    Q_OBJECT

public:
    explicit CGen2LockDialog(QWidget* parent = nullptr);
    ~CGen2LockDialog() override;

public slots:
    void loadDescription();
    /// Makes the dialog as low as its description allows.
    void shrink();

private:
    bool prepare() override;
    void operate() override;

    std::unique_ptr<Ui_CGen2LockDialogClass> m_ui;
};
