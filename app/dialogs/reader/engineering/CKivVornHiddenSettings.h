/*
 * Declares a settings page that reads its values anew through reloadAfresh() each time it is
 * activated.
 */
#pragma once

#include "VornEngineeringPage.h"

class Ui_CKivVornHiddenSettingsClass;

/// The production settings that a passive reader keeps permanently.
class CKivVornHiddenSettings : public VornEngineeringPage
{
    Q_OBJECT

public:
    CKivVornHiddenSettings(QTextEdit* infoEdit, QWidget* parent);
    // Defined where Ui_CKivVornHiddenSettingsClass is complete, because m_ui deletes an object
    // that is only forward-declared here.
    ~CKivVornHiddenSettings() override;

    void activated() override { reloadAfresh(); }

private:
    void reloadSettings() override;
    void setMinAtt();
    void setFrequOffset();
    void setDefaultFrequList();
    void setDefaultModSet();
    void setAntennaCount();
    void setMinAttLabel(int val);

    std::unique_ptr<Ui_CKivVornHiddenSettingsClass> m_ui;
    uchar m_frequencyListRead = 0;
};
