#pragma once

#include "ConfigDialog.h"
#include "Job.h"
#include "QkivKivReader.h"
#include "ReaderRun.h"

#include <QDialog>

#include <functional>

class QkivProgressDialog;

/// The base of the dialogs that edit a reader's settings: their hold on the reader and the device
/// actions that they all offer. The actions report in the status pane and return their success.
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

    using QDialog::QDialog;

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
    bool runWithProgress(const QString& text, const Transfer& transfer);
    bool succeeds(QkivGlobal::Result (QkivKivReader::*operation)());

    ReaderRun m_run;
};
