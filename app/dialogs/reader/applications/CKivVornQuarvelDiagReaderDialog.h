#pragma once

#include "ApplicationSettingsDialog.h"

class DiagnosticSearchPage;
class Ui_CKivVornQuarvelDiagReaderDialogClass;

/// The settings of the diagnostic reader, with a second page that tries its automatic search.
class CKivVornQuarvelDiagReaderDialog : public ApplicationSettingsDialog
{
    Q_OBJECT

public:
    explicit CKivVornQuarvelDiagReaderDialog(QWidget* parent = nullptr);
    ~CKivVornQuarvelDiagReaderDialog() override;

protected:
    QkivGlobal::Result readRecord() override;
    std::optional<QkivGlobal::Result> writeRecord() override;
    void prepareRun() override;
    void prepareReboot() override;

private:
    void setFilterMask();
    void showFilterMask(const QByteArray& mask);

    std::unique_ptr<Ui_CKivVornQuarvelDiagReaderDialogClass> m_ui;
    DiagnosticSearchPage* m_searchPage;
    uchar m_bankRead = 0;
};
