#pragma once

#include "QkivParameterTable.h"
#include "SettingControls.h"
#include "StatusLines.h"

#include <vector>

class QkivProgressDialog;
class QkivReaderInterface;
class QTextEdit;
class QWidget;

/// Reads or writes a table of settings. Each step that is performed gives one line in the status
/// pane and one step of the progress bar, where there are such; a failed step does not stop the rest.
class SettingSteps
{
public:
    /// What follows "OK:  Read ", "OK:  Wrote ", the table's prefix of a failed read and
    /// "ERR: Could not write ".
    struct Subject
    {
        const char* read;
        const char* written = read;
        const char* notRead = read;
        const char* notWritten = written;
        const char* notWrittenLine = nullptr; ///< for a line that does not follow the pattern
    };

    /// The lines of a write that name the value written.
    struct WriteLines
    {
        QString written;
        QString notWritten;
    };

    struct Step
    {
        Subject subject;
        SettingControls controls;
        /// Empty for a setting whose value is known without asking the reader.
        std::function<QkivGlobal::Result()> read = {};
        /// Empty for a setting that another step writes.
        std::function<QkivGlobal::Result()> write = {};
        /// Where a step holds the value that it read: shows it, or what it holds before a read.
        std::function<void()> show = {};
        /// In place of the subject's lines of a write.
        std::function<WriteLines()> writeLines = {};
        /// In place of write, for a write that checks what it wrote or what it is given: it writes
        /// its own lines and returns its success.
        std::function<bool()> checkedWrite = {};
        /// Whether the step is written; by default, whether its controls may be written.
        std::function<bool()> isWritten = {};
        /// For a reader that takes this setting before the one of the step above.
        bool writtenBeforePrevious = false;
        /// The firmware that has the setting, and the controls and labels that only such firmware offers.
        Kiv::Gate gate = {};
        std::vector<QWidget*> gated = {};
    };

    static constexpr char ReadFailurePrefix[] = "ERR: Could not read ";

    SettingSteps() = default;
    SettingSteps(QTextEdit* infoEdit, std::vector<Step> steps, const char* readFailurePrefix = ReadFailurePrefix);

    /// Enables the gated controls of the steps that the reader's firmware has, and disables the others.
    void offerTo(const QkivReaderInterface& reader);
    /// True when no step failed. The steps that hold their values show them; show the rest, then
    /// call noteShown().
    bool read(QkivProgressDialog* progress);
    /// For the steps that are read; those without a read note their controls where they fill them.
    void noteShown();
    /// True when no step failed. Leaving out a setting that may not be written is no failure.
    bool write(QkivProgressDialog* progress);

private:
    bool isWritten(const Step& step) const;
    bool write(Step& step);
    std::vector<Step*> writeOrder();

    StatusLines m_status;
    std::vector<Step> m_steps;
    const char* m_readFailurePrefix = ReadFailurePrefix;
};
