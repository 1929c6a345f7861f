#pragma once

#include "ApplicationSettingsDialog.h"

class Ui_CKivVornHidKeyboardReaderDialogClass;

/// The settings of a reader that types the tag ids as a keyboard does.
class CKivVornHidKeyboardReaderDialog : public ApplicationSettingsDialog
{
    Q_OBJECT

public:
    explicit CKivVornHidKeyboardReaderDialog(QWidget* parent = nullptr);
    ~CKivVornHidKeyboardReaderDialog() override;

protected:
    QkivGlobal::Result readRecord() override;
    std::optional<QkivGlobal::Result> writeRecord() override;

private:
    std::unique_ptr<Ui_CKivVornHidKeyboardReaderDialogClass> m_ui;
};
