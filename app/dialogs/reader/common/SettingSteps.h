#pragma once

#include "ConfigDialog.h"
#include "SettingControls.h"

#include <vector>

class QkivProgressDialog;

/// Reads or writes a table of settings. Each step that is performed gives one line in the status
/// pane and one step of the progress bar, where there are such; a failed step does not stop the rest.
class SettingSteps : private ConfigDialog
{
public:
    /// What follows "OK:  Read ", "OK:  Wrote ", "ERR: Could not read " and "ERR: Could not write ".
    struct Subject
    {
        const char* read;
        const char* written = read;
        const char* notRead = read;
        const char* notWritten = written;
        const char* notWrittenLine = nullptr; ///< for a line that does not follow the pattern
    };

    struct Step
    {
        Subject subject;
        SettingControls controls;
        std::function<QkivGlobal::Result()> read;
        std::function<QkivGlobal::Result()> write;
    };

    SettingSteps(QTextEdit* infoEdit, std::vector<Step> steps);

    /// True when no step failed. Show what was read, then call noteShown().
    bool read(QkivProgressDialog* progress);
    void noteShown();
    /// True when no step failed. Leaving out a setting that may not be written is no failure.
    bool write(QkivProgressDialog* progress);

private:
    std::vector<Step> m_steps;
};
