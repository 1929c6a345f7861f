#pragma once

#include "DetectionReaderDialog.h"

class Ui_CKivVornStennicReaderDialogClass;

/// The settings of a reader whose detection has only a time-out.
class CKivVornStennicReaderDialog : public DetectionReaderDialog
{
    Q_OBJECT

public:
    explicit CKivVornStennicReaderDialog(QWidget* parent = nullptr);
    ~CKivVornStennicReaderDialog() override;

protected:
    QkivGlobal::Result readRecord() override;
    std::optional<QkivGlobal::Result> writeRecord() override;
    QkivGlobal::Result sendStartDetection() override;

private:
    std::unique_ptr<Ui_CKivVornStennicReaderDialogClass> m_ui;
};
