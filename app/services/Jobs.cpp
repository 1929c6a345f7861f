#include "Jobs.h"

#include <QWidget>

namespace {

// Queued connections and signal spies look the type up by its name.
[[maybe_unused]] const int JobTypeId = qRegisterMetaType<JobType>();

} // namespace

Job Jobs::showHideTraceWindow(bool show, int level)
{
    return {ShowHideTraceWindow, {show, level}};
}

Job Jobs::waitForSpecifiedTime(uint ms)
{
    return {WaitForSpecifiedTime, {ms}};
}

Job Jobs::waitForSpecifiedTimeWithDialog(const QString& text, uint ms, QWidget* dialogParent)
{
    return {WaitForSpecifiedTimeWithDialog, {text, ms, QVariant::fromValue(dialogParent)}};
}

Job Jobs::addReader(QkivGlobal::DeviceType deviceType, const QString& deviceName)
{
    return {AddReader, {static_cast<int>(deviceType), deviceName}};
}

Job Jobs::addReaderForUser(QkivGlobal::DeviceType deviceType, const QString& deviceName)
{
    Job job = addReader(deviceType, deviceName);
    job.reportsFailure = true;
    return job;
}

Job Jobs::checkReaderForUpdates(const QString& readerId)
{
    return {CheckReaderForUpdates, {readerId}};
}

Job Jobs::switchReaderToBootloader(const QString& readerId)
{
    return {SwitchReaderToBootloader, {readerId}};
}

Job Jobs::switchReaderToBootloaderAndShowDialog(const QString& readerId)
{
    return {SwitchReaderToBootloaderAndShowDialog, {readerId}};
}

Job Jobs::switchReaderToFirmware(const QString& readerId)
{
    return {SwitchReaderToFirmware, {readerId}};
}

Job Jobs::switchReaderSystemWithoutCommand(const QString& readerId, QkivGlobal::DeviceType deviceType,
                                           const QString& deviceName, uint readerCaps)
{
    return {SwitchReaderSystemWithoutCommand, {readerId, static_cast<uint>(deviceType), deviceName, readerCaps}};
}

Job Jobs::switchReaderSystemWithoutCommandAndShowSettings(const QString& readerId, QkivGlobal::DeviceType deviceType,
                                                          const QString& deviceName, uint readerCaps)
{
    return {SwitchReaderSystemWithoutCommandAndShowSettings,
            {readerId, static_cast<uint>(deviceType), deviceName, readerCaps}};
}

Job Jobs::startScan()
{
    return {StartScan, {}};
}

Job Jobs::stopScan()
{
    return {StopScan, {}};
}

Job Jobs::showApplicationSettings()
{
    return {ShowApplicationSettings, {}};
}

Job Jobs::showSettingsOfReader(const QString& readerId)
{
    return {ShowSettingsOfReader, {readerId}};
}

Job Jobs::showSettingsOfReader(const QString& readerId, bool fullFunction)
{
    return {ShowSettingsOfReader, {readerId, fullFunction}};
}

Job Jobs::showAppSettingsOfReader(const QString& readerId)
{
    return {ShowAppSettingsOfReader, {readerId}};
}

Job Jobs::showPipeOfReader(const QString& readerId)
{
    return {ShowPipeOfReader, {readerId}};
}

Job Jobs::showEngineeringForReader(const QString& readerId)
{
    return {ShowEngineeringForReader, {readerId}};
}

Job Jobs::showSettingsOfTag(const QString& readerId, const QString& tagId, uint antennaId)
{
    return {ShowSettingsOfTag, {readerId, tagId, antennaId}};
}

Job Jobs::showEngineeringForTag(const QString& readerId, const QString& tagId, uint antennaId)
{
    return {ShowEngineeringForTag, {readerId, tagId, antennaId}};
}

Job Jobs::startTool(const QString& toolName)
{
    return {StartTool, {toolName}};
}
