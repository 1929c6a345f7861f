#pragma once

#include "FrequencyTable.h"
#include "SelectionMaskEditor.h"
#include "SettingSteps.h"
#include "VornRfValues.h"

#include <QPointer>

class QkivKivVornReader;

/// Runs the "RF Settings" tab of the passive reader's settings dialog. One snapshot stands between
/// the reader and the controls, and a control that the firmware lacks is neither read nor written.
/// The caller keeps the reader alive during a transfer.
class CKivVornRfSettings : public QObject
{
    Q_OBJECT

public:
    CKivVornRfSettings(Ui_CKivVornDialogClass* ui, QWidget* dialog);

    /// So that a failed read does not show another reader's value.
    void forgetSettings() { m_settings = {}; }
    /// Applies the reader's firmware gates, then reads and shows its settings. True when all were read.
    bool init(QkivKivVornReader* reader, QkivProgressDialog* progress);
    /// Tells the user about an incomplete selection mask. Ask before writing.
    bool canReadAntennaSpec() const;
    bool writeSettingsToReader(QkivProgressDialog* progress);

private:
    template <typename Get, typename Set, typename... Values>
    SettingSteps::Step step(SettingSteps::Subject subject, SettingControls controls, Get get, Set set,
                            Values&... values);
    std::vector<SettingSteps::Step> createSteps();
    SettingControls frequencyControls() const;
    void applyFirmwareGates();

    /// From the snapshot to the controls, and back.
    void loadRfSettings();
    void readAntennaSpec();

    void loadLbtProfileTable();
    void loadLbtParams(const LBT_PARAMS& params);
    LBT_PARAMS readLbtParams() const;
    void updateValueLabels();

    Ui_CKivVornDialogClass* m_ui;
    QWidget* m_dialog;
    QPointer<QkivKivVornReader> m_reader;
    RF_SETTINGS m_settings;
    LBT_PARAMS m_currentLbtParams;
    FrequencyTable m_frequencyTable;
    SelectionMaskEditor m_mask1Editor;
    SelectionMaskEditor m_mask2Editor;
    SettingSteps m_steps;
};
