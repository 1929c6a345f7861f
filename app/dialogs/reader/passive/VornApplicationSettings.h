#pragma once

#include "SettingSteps.h"

#include <QPointer>

class QkivKivVornReader;
class QkivProgressDialog;
class Ui_CKivVornDialogClass;

/// Runs the "Application" tab of the passive reader's settings dialog: how the reader takes its
/// inventory, what it reports, and its name. Each setting is one step of a table, which holds the
/// value last read; the caller keeps the reader alive during a transfer.
class VornApplicationSettings
{
public:
    VornApplicationSettings(Ui_CKivVornDialogClass* ui, QWidget* dialog);

    /// Forgets the last reader's values and offers what this one's firmware has.
    void begin(QkivKivVornReader* reader);
    /// Both are true when no step that they performed has failed.
    bool readSettingsFromReader(QkivProgressDialog* progress);
    bool writeSettingsToReader(QkivProgressDialog* progress);

private:
    std::vector<SettingSteps::Step> createSteps();
    bool setPowerSafe();
    bool writePowerSafeInterval();
    bool writePowerSafeCount();
    bool setPostDetectReadParams(uchar bankRead);
    bool fail(const QString& line);

    Ui_CKivVornDialogClass* m_ui;
    QWidget* m_dialog;
    QPointer<QkivKivVornReader> m_reader;
    StatusLines m_status;
    SettingSteps m_steps;

    // These steps are known without a read, or written together.
    SettingControls m_name;
    SettingControls m_location;
    SettingControls m_powerSafe;
    SettingControls m_powerSafeCount;
    SettingControls m_postDetectRead;
};
