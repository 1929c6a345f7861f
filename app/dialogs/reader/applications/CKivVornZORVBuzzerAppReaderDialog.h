#pragma once

#include "ApplicationSettingsDialog.h"

class Ui_CKivVornZORVBuzzerAppReaderDialogClass;

/// The settings of a reader with a buzzer.
class CKivVornZORVBuzzerAppReaderDialog : public ApplicationSettingsDialog
{
    Q_OBJECT

public:
    explicit CKivVornZORVBuzzerAppReaderDialog(QWidget* parent = nullptr);
    ~CKivVornZORVBuzzerAppReaderDialog() override;

protected:
    QkivGlobal::Result readRecord() override;
    std::optional<QkivGlobal::Result> writeRecord() override;

private:
    std::unique_ptr<Ui_CKivVornZORVBuzzerAppReaderDialogClass> m_ui;
};
