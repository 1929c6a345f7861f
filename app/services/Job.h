#pragma once

#include <QVariantList>

/// The kinds of deferred action. Jobs.h builds each with its parameters.
enum JobType {
    ShowHideTraceWindow = 0,
    WaitForSpecifiedTime = 1,
    WaitForSpecifiedTimeWithDialog = 2,
    AddReader = 3,
    CheckReaderForUpdates = 4,
    SwitchReaderToBootloader = 5,
    SwitchReaderToBootloaderAndShowDialog = 6,
    SwitchReaderToFirmware = 7,
    SwitchReaderSystemWithoutCommand = 8,
    SwitchReaderSystemWithoutCommandAndShowSettings = 9,
    StartScan = 10,
    StopScan = 11,
    ShowApplicationSettings = 12,
    ShowSettingsOfReader = 14,
    ShowAppSettingsOfReader = 15,
    ShowPipeOfReader = 16,
    ShowEngineeringForReader = 17,
    ShowSettingsOfTag = 18,
    ShowEngineeringForTag = 19,
    StartTool = 21,
};
Q_DECLARE_METATYPE(JobType)

/// An action that a component asks the job center to run later, in the order of asking.
struct Job
{
    JobType type;
    QVariantList params;
    /// Whether a failure is shown: so for what the user asked for directly, while the sequences
    /// that queue jobs look after their failures themselves.
    bool reportsFailure = false;
};
