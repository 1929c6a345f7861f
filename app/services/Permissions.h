#pragma once

#include <QObject>
#include <QSet>

/// The service and engineering functions that the user has unlocked. Nothing is granted at the
/// start, and a grant lasts until the process ends.
class Permissions : public QObject
{
    Q_OBJECT

public:
    /// The numbers stand in the unlock table's file.
    enum PERMISSION_ID {
        SHOW_WILDCARD_ALL_FIRMWARE_FILES = 0,
        SHOW_WILDCARD_VORN_MIRTEL_FIRMWARE_FILES = 1,
        SHOW_WILDCARD_VORN_FEMTOR_FIRMWARE_FILES = 2,
        SHOW_WILDCARD_VORN_QUARVEL_FIRMWARE_FILES = 3,
        SHOW_WILDCARD_VORN_I2C_BRIDGE_FIRMWARE_FILES = 4,
        SHOW_WILDCARD_VORN_HID_KEYBOARD_FIRMWARE_FILES = 5,
        SHOW_WILDCARD_VORN_PLOVAR_FIRMWARE_FILES = 6,
        SHOW_WILDCARD_VORN_KRESTO_RUSSIA_FIRMWARE_FILES = 7,
        TRACE_ENABLED = 8,
        READER_UPDATE_BOOTLOADER = 9,
        PIPES_ENABLED = 10,
        READER_FREQUENCY_UNLIMITED = 11,
        READER_ENGINEERING = 12,
        READER_HIDDEN_SETTINGS = 13,
        READER_LAB_FUNCTIONS = 14,
        READER_ADVANCED_SETTINGS = 15,
        READER_INTERFACE_SETTINGS = 16,
        READER_REFLECTED_POWER_SETTINGS = 17,
        TESK_READER_HIDDEN_SETTINGS = 18,
        TESK_READER_INTERFACE_SETTINGS = 19,
        TAG_NXP_G2IL_IPHONE_BRIDGE = 21,
        TOOL_QUARVEL_DIAGNOSTICS = 22,
        TOOL_GLAVIN_TOY_DEMO = 23,
        TOOL_HURNET_CHECKER = 24,
    };
    Q_ENUM(PERMISSION_ID)

    static Permissions* const d;

    Permissions();

    /// Grants what the unlock table lists for the code; false if it lists nothing.
    bool activatePermission(const QString& code);

    bool showWildcardAllFirmwareFiles() const { return has(SHOW_WILDCARD_ALL_FIRMWARE_FILES); }
    bool showWildcardVornMIRTELFirmwareFiles() const { return has(SHOW_WILDCARD_VORN_MIRTEL_FIRMWARE_FILES); }
    bool showWildcardVornFEMTORFirmwareFiles() const { return has(SHOW_WILDCARD_VORN_FEMTOR_FIRMWARE_FILES); }
    bool showWildcardVornQUARVELFirmwareFiles() const { return has(SHOW_WILDCARD_VORN_QUARVEL_FIRMWARE_FILES); }
    bool showWildcardVornI2CBridgeFirmwareFiles() const { return has(SHOW_WILDCARD_VORN_I2C_BRIDGE_FIRMWARE_FILES); }
    bool showWildcardVornHIDKeyboardFirmwareFiles() const
    {
        return has(SHOW_WILDCARD_VORN_HID_KEYBOARD_FIRMWARE_FILES);
    }
    bool showWildcardVornPlovarFirmwareFiles() const { return has(SHOW_WILDCARD_VORN_PLOVAR_FIRMWARE_FILES); }
    bool showWildcardVornKrestoRussiaFirmwareFiles() const
    {
        return has(SHOW_WILDCARD_VORN_KRESTO_RUSSIA_FIRMWARE_FILES);
    }
    bool traceEnabled() const { return has(TRACE_ENABLED); }
    bool readerUpdateBootloader() const { return has(READER_UPDATE_BOOTLOADER); }
    bool pipesEnabled() const { return has(PIPES_ENABLED); }
    bool readerFrequencyUnlimited() const { return has(READER_FREQUENCY_UNLIMITED); }
    bool readerEngineering() const { return has(READER_ENGINEERING); }
    bool tagEngineering() const { return has(READER_ENGINEERING); }
    bool readerHiddenSettings() const { return has(READER_HIDDEN_SETTINGS); }
    bool readerLabFunctions() const { return has(READER_LAB_FUNCTIONS); }
    bool readerAdvancedSettings() const { return has(READER_ADVANCED_SETTINGS); }
    bool readerInterfaceSettings() const { return has(READER_INTERFACE_SETTINGS); }
    bool readerReflectedPowerSettings() const { return has(READER_REFLECTED_POWER_SETTINGS); }
    bool teskReaderHiddenSettings() const { return has(TESK_READER_HIDDEN_SETTINGS); }
    bool teskReaderInterfaceSettings() const { return has(TESK_READER_INTERFACE_SETTINGS); }
    bool tagNxpG2iLiPhoneBridge() const { return has(TAG_NXP_G2IL_IPHONE_BRIDGE); }
    bool toolQuarvelDiagnosticsAllowed() const { return has(TOOL_QUARVEL_DIAGNOSTICS); }
    bool toolGlavinToyDemoAllowed() const { return has(TOOL_GLAVIN_TOY_DEMO); }
    bool toolHurnetCheckerAllowed() const { return has(TOOL_HURNET_CHECKER); }

    /// Whether any page of a reader's engineering dialog is unlocked.
    bool readerAnyEngineering() const;

    bool has(PERMISSION_ID permission) const { return m_granted.contains(permission); }

signals:
    /// Follows every accepted code, also one that grants nothing new.
    void permissionsChanged();

private:
    static Permissions m_permissions;

    QSet<PERMISSION_ID> m_granted;
};
