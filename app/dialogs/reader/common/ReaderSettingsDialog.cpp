/*
 * Carries out the device actions that the settings dialogs share and reports them in the status
 * pane. The button slots are thin: they run an action and, where it succeeds, go on to a hook or
 * close the dialog. Calls to the reader pass through succeeds() or runWithProgress(), which fetch
 * it from m_run anew and fail if it is gone. Work that goes on after the dialog has let go of its
 * reader, such as attaching it again after a reboot, is handed over as jobs.
 */
#include "ReaderSettingsDialog.h"

#include "Jobs.h"
#include "QkivProgressDialog.h"

#include <QPushButton>

void ReaderSettingsDialog::setUpDeviceButtons(const DeviceButtons& buttons, const RebootAction& reboot)
{
    m_deviceButtons = buttons;
    m_reboot = reboot;
    connect(buttons.store, &QPushButton::clicked, this, &ReaderSettingsDialog::storeSettings);
    connect(buttons.restore, &QPushButton::clicked, this, &ReaderSettingsDialog::restoreFactory);
    connect(buttons.reboot, &QPushButton::clicked, this, &ReaderSettingsDialog::rebootDevice);
    connect(buttons.update, &QPushButton::clicked, this, &ReaderSettingsDialog::updateDevice);
}

void ReaderSettingsDialog::offerDeviceActions(const QkivReaderInterface& reader, bool fullFunction)
{
    const bool storesSettings = reader.readerCaps() & QkivGlobal::CAP_PERMANENT_SETTINGS;
    m_deviceButtons.store->setVisible(storesSettings);
    m_deviceButtons.restore->setVisible(storesSettings);
    m_deviceButtons.reboot->setEnabled(fullFunction);
    m_deviceButtons.update->setEnabled(fullFunction);
}

bool ReaderSettingsDialog::prepareToStore()
{
    clearInfo();
    return true;
}

void ReaderSettingsDialog::storeSettings()
{
    if (prepareToStore())
        saveSettingsPermanent();
}

void ReaderSettingsDialog::restoreFactory()
{
    if (restoreFactorySettings())
        factorySettingsRestored();
}

void ReaderSettingsDialog::rebootDevice()
{
    // A refused reboot leaves the dialog open with its error line. After a successful one the run
    // is already over when the dialog closes.
    if (rebootReader(m_reboot.waitMs, AfterReboot::AttachAndShowSettings))
        done(m_reboot.result);
}

// The switch does not wait for a write: a reader that refuses its settings may need an update most.
void ReaderSettingsDialog::updateDevice()
{
    requestBootloader();
    accept();
}

bool ReaderSettingsDialog::readWithProgress(const Transfer& read)
{
    return runWithProgress("Reading Settings From Reader...", read);
}

bool ReaderSettingsDialog::writeWithProgress(const Transfer& write)
{
    return runWithProgress("Writing Settings To Reader...", write);
}

bool ReaderSettingsDialog::saveSettingsPermanent()
{
    if (!succeeds(&QkivKivReader::saveSettingsPermanent)) {
        infoSetError("-- Could not store settings --");
        return false;
    }
    showOK();
    infoAppend("-- Settings stored  --");
    return true;
}

bool ReaderSettingsDialog::restoreFactorySettings()
{
    clearInfo();
    if (!succeeds(&QkivKivReader::restoreFactorySettings)) {
        infoSetError("-- Could not restore factory settings --");
        return false;
    }
    infoSetOK("-- Factory settings restored  --");
    return true;
}

bool ReaderSettingsDialog::rebootReader(uint waitMs, AfterReboot after)
{
    clearInfo();
    if (!succeeds(&QkivKivReader::reboot)) {
        infoSetError("-- Could not reboot device --");
        return false;
    }

    // Not null here, because succeeds() fails without a reader. The jobs take type, name and id
    // from it, so they have to be built before it is released below.
    const QkivReaderInterface* reader = m_run.reader();
    QList<Job> jobs{Jobs::waitForSpecifiedTimeWithDialog("Rebooting device...", waitMs, parentWidget())};
    // The jobs run up to the requested stage: Wait gives one job, Attach adds the reader after the
    // wait, and AttachAndShowSettings makes it three.
    if (after != AfterReboot::Wait)
        jobs.append(Jobs::addReader(reader->deviceType(), reader->deviceName()));
    if (after == AfterReboot::AttachAndShowSettings)
        jobs.append(Jobs::showSettingsOfReader(reader->readerId()));

    // The local reader pointer must not be used from here on.
    m_run.endAndDestroyReader();
    infoSet("-- The device will reboot --");
    for (const Job& job : qAsConst(jobs))
        Jobs::request(this, job);
    return true;
}

void ReaderSettingsDialog::requestBootloader()
{
    clearInfo();
    // Without a reader this only empties the pane; updateDevice() closes the dialog either way.
    if (const QkivReaderInterface* reader = m_run.reader())
        Jobs::request(this, Jobs::switchReaderToBootloaderAndShowDialog(reader->readerId()));
}

bool ReaderSettingsDialog::runWithProgress(const QString& text, const Transfer& transfer)
{
    QkivReaderInterface* reader = m_run.reader();
    if (!reader)
        return false;
    // A message box in the middle of the transfer would give the manager time to delete a lost reader.
    const auto keepAlive = reader->weak_from_this().lock();

    const StatusAction action = beginAction();
    // A local object, so a transfer may use the pointer it is given only until it returns.
    QkivProgressDialog progress(text, QkivGlobal::ProgressBarBusy, parentWidget());
    progress.show();
    progress.increasePorgressBar();
    const bool ok = transfer(&progress);
    progress.hide();

    if (ok)
        showOK();
    else
        showNOK();
    return ok;
}

// A missing reader counts as a failure, as does a result other than RES_OK, so callers need no
// null test of their own.
bool ReaderSettingsDialog::succeeds(QkivGlobal::Result (QkivKivReader::*operation)())
{
    auto* reader = m_run.reader<QkivKivReader>();
    return reader && (reader->*operation)() == QkivGlobal::RES_OK;
}
