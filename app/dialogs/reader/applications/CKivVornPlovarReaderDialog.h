#pragma once

#include "DetectionReaderDialog.h"

class Ui_CKivVornPlovarReaderDialogClass;

/// The settings of a reader whose detection needs a minimum count.
class CKivVornPlovarReaderDialog : public DetectionReaderDialog
{
    Q_OBJECT

public:
    explicit CKivVornPlovarReaderDialog(QWidget* parent = nullptr);
    ~CKivVornPlovarReaderDialog() override;

protected:
    QkivGlobal::Result readRecord() override;
    std::optional<QkivGlobal::Result> writeRecord() override;
    QkivGlobal::Result sendStartDetection() override;

private:
    std::unique_ptr<Ui_CKivVornPlovarReaderDialogClass> m_ui;
};
