#pragma once

#include "VornEngineeringPage.h"

class QStandardItemModel;
class Ui_CKivVornAS399XRegisterTableClass;

/// Shows the registers of a passive reader's radio chip.
class CKivVornAS399XRegisterTable : public VornEngineeringPage
{
    Q_OBJECT

public:
    CKivVornAS399XRegisterTable(QTextEdit* infoEdit, QWidget* parent);
    ~CKivVornAS399XRegisterTable() override;

    bool init(QkivReaderInterface* reader) override;

private:
    void readAS399xRegister();
    void clearRegisterTable();
    void showDump(const QByteArray& dump);

    std::unique_ptr<Ui_CKivVornAS399XRegisterTableClass> m_ui;
    QStandardItemModel* m_model;
};
