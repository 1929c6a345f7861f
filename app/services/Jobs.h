#pragma once

#include "Job.h"
#include "QkivDeviceType.h"

class QWidget;

/// Builds jobs. The job center silently drops a job whose parameters do not have exactly the
/// expected types, so no caller should put a parameter list together by hand.
namespace Jobs {

/// Emits the sender's appendGlobalJob signal: `Jobs::request(this, Jobs::stopScan());`
template <typename Sender>
void request(Sender* sender, const Job& job)
{
    emit sender->appendGlobalJob(job.type, job.params);
}

Job showHideTraceWindow(bool show, int level);
Job waitForSpecifiedTime(uint ms);
Job waitForSpecifiedTimeWithDialog(const QString& text, uint ms, QWidget* dialogParent);
Job addReader(QkivGlobal::DeviceType deviceType, const QString& deviceName);
/// Shows a failure to attach as the add-reader dialog does, for a reader named on the command line.
Job addReaderForUser(QkivGlobal::DeviceType deviceType, const QString& deviceName);
Job checkReaderForUpdates(const QString& readerId);
Job switchReaderToBootloader(const QString& readerId);
Job switchReaderToBootloaderAndShowDialog(const QString& readerId);
Job switchReaderToFirmware(const QString& readerId);
Job switchReaderSystemWithoutCommand(const QString& readerId, QkivGlobal::DeviceType deviceType,
                                     const QString& deviceName, uint readerCaps);
Job switchReaderSystemWithoutCommandAndShowSettings(const QString& readerId, QkivGlobal::DeviceType deviceType,
                                                    const QString& deviceName, uint readerCaps);
Job startScan();
Job stopScan();
Job showApplicationSettings();
Job showSettingsOfReader(const QString& readerId);
Job showSettingsOfReader(const QString& readerId, bool fullFunction);
Job showAppSettingsOfReader(const QString& readerId);
Job showPipeOfReader(const QString& readerId);
Job showEngineeringForReader(const QString& readerId);
Job showSettingsOfTag(const QString& readerId, const QString& tagId, uint antennaId);
Job showEngineeringForTag(const QString& readerId, const QString& tagId, uint antennaId);
Job startTool(const QString& toolName);

} // namespace Jobs
