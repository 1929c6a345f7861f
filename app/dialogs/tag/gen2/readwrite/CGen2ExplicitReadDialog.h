#pragma once

#include "Gen2ReadWriteDialog.h"

#include <memory>

class Ui_CGen2ExplicitReadDialogClass;

/// Reads and rewrites any range of words in any bank of a Gen2 tag.
class CGen2ExplicitReadDialog : public Gen2ReadWriteDialog
{
    Q_OBJECT

public:
    explicit CGen2ExplicitReadDialog(QWidget* parent = nullptr);
    ~CGen2ExplicitReadDialog() override;

public slots:
    /// The caller keeps the tag alive until this returns.
    int exec(QkivGen2Tag* tag);

private:
    using QDialog::exec;

    std::unique_ptr<Ui_CGen2ExplicitReadDialogClass> m_ui;
};
