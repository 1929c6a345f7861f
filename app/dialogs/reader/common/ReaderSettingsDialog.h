#pragma once

#include "ConfigDialog.h"
#include "Job.h"
#include "QkivKivReader.h"
#include "ReaderRun.h"

#include <QDialog>

#include <functional>

class QkivProgressDialog;
class QPushButton;

/// The base of the dialogs that edit a reader's settings: their hold on the reader and the device
/// actions that they all offer, with their buttons. The actions report in the status pane and
/// return their success.
class ReaderSettingsDialog : public QDialog, public ConfigDialog
{
    Q_OBJECT

signals:
    void appendGlobalJob(JobType type, const QVariantList& params);

protected:
    enum class AfterReboot {
        Wait,
        Attach,
        AttachAndShowSettings,
    };

    using Transfer = std::function<bool(QkivProgressDialog*)>;

    /// Store, factory settings, reboot and the switch to the bootloader.
    struct DeviceButtons
    {
        QPushButton* store;
        QPushButton* restore;
        QPushButton* reboot;
        QPushButton* update;
    };

    struct RebootAction
    {
        uint waitMs;
        int result; ///< with which the dialog closes once the reader reboots
    };

    using QDialog::QDialog;

    /// Wires the buttons to the device actions. Call it once, from the constructor.
    void setUpDeviceButtons(const DeviceButtons& buttons, const RebootAction& reboot);
    /// Store and restore only for a reader that keeps its settings; reboot and update only with full
    /// function.
    void offerDeviceActions(const QkivReaderInterface& reader, bool fullFunction);
    /// Runs before the settings are stored, which happens only when it returns true. By default it
    /// empties the pane.
    virtual bool prepareToStore();
    /// Runs once the factory settings are back.
    virtual void factorySettingsRestored() {}

    ReaderRun& readerRun() { return m_run; }
    const ReaderRun& readerRun() const { return m_run; }

    /// These run the transfer as one action behind a progress dialog and colour the pane by its result.
    bool readWithProgress(const Transfer& read);
    bool writeWithProgress(const Transfer& write);

    /// Adds its success line to what the pane shows.
    bool saveSettingsPermanent();
    bool restoreFactorySettings();
    /// On success the run has ended, the reader is released and the jobs are queued. The caller
    /// closes the dialog.
    bool rebootReader(uint waitMs, AfterReboot after);
    void requestBootloader();

private:
    void storeSettings();
    void restoreFactory();
    void rebootDevice();
    void updateDevice();
    bool runWithProgress(const QString& text, const Transfer& transfer);
    bool succeeds(QkivGlobal::Result (QkivKivReader::*operation)());

    ReaderRun m_run;
    DeviceButtons m_deviceButtons{};
    RebootAction m_reboot{};
};
