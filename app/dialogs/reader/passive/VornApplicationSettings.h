#pragma once

#include "ConfigDialog.h"
#include "SettingControls.h"

#include <QPointer>

class QkivKivVornReader;
class QkivProgressDialog;
class Ui_CKivVornDialogClass;

/// Runs the "Application" tab of the passive reader's settings dialog: how the reader takes its
/// inventory, what it reports, and its name. The caller keeps the reader alive during a transfer.
class VornApplicationSettings : private ConfigDialog
{
public:
    VornApplicationSettings(Ui_CKivVornDialogClass* ui, QWidget* dialog);

    /// Forgets the last reader's values and offers what this one's firmware has.
    void begin(QkivKivVornReader* reader);
    /// Both are true when no step that they performed has failed.
    bool readSettingsFromReader(QkivProgressDialog* progress);
    bool writeSettingsToReader(QkivProgressDialog* progress);

private:
    /// The values as they were last read.
    struct Snapshot
    {
        ushort inventoryMode = 0;
        bool powerSafe = false;
        ushort powerSafeIntervalMs = 1;
        ushort powerSafeCount = 1;
        bool sendRssi = false;
        uchar tagIdHandler = 0;
        bool sendFrequency = false;
        bool postDetectRead = false;
        uchar postDetectBank = 0;
        ushort postDetectWordAddress = 0;
        uchar postDetectByteCount = 0;
        QByteArray postDetectPassword = QByteArray(4, '\0');
    };

    void showSnapshot();

    bool setReaderName();
    bool setReaderLocation();
    bool setInventoryMode();
    bool setPowerSafe();
    bool writePowerSafeInterval();
    bool writePowerSafeCount();
    bool setSendRSSI();
    bool setSendFrequency();
    bool setTagIdHandler();
    bool setPostDetectReadParams();

    bool fail(const QString& line);

    Ui_CKivVornDialogClass* m_ui;
    QWidget* m_dialog;
    QPointer<QkivKivVornReader> m_reader;
    Snapshot m_settings;

    SettingControls m_name;
    SettingControls m_location;
    SettingControls m_inventoryMode;
    SettingControls m_powerSafe;
    SettingControls m_powerSafeCount;
    SettingControls m_sendRssi;
    SettingControls m_tagIdHandler;
    SettingControls m_sendFrequency;
    SettingControls m_postDetectRead;
};
