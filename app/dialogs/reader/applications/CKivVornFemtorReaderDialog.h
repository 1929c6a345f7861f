#pragma once

#include "ApplicationSettingsDialog.h"

class Ui_CKivVornFemtorReaderDialogClass;

/// The settings of a reader that reads the tags' temperature by itself.
class CKivVornFemtorReaderDialog : public ApplicationSettingsDialog
{
    Q_OBJECT

public:
    explicit CKivVornFemtorReaderDialog(QWidget* parent = nullptr);
    ~CKivVornFemtorReaderDialog() override;

protected:
    QkivGlobal::Result readRecord() override;
    std::optional<QkivGlobal::Result> writeRecord() override;

private:
    std::unique_ptr<Ui_CKivVornFemtorReaderDialogClass> m_ui;
};
