#pragma once

#include "ChipDialog.h"

#include <optional>

class PollControl;
class TagPasswordEdit;

/// The base of the dialogs that poll the configuration word of an NXP chip and show it. A failed
/// read leaves the display as it is, and the poll goes on.
class ConfigWordDialog : public ChipDialog
{
    Q_OBJECT

protected:
    explicit ConfigWordDialog(QWidget* parent);

    template <typename Form>
    void setUpForm(Form& form)
    {
        ChipDialog::setUpForm(form);
        setUpPoll(form.readButton, form.accessPasswordEdit);
    }

    bool prepare() override;
    /// Shows that nothing has been read yet.
    virtual void clearData() = 0;
    /// Shows a word that was read, and the status line for it.
    virtual void handleWord(ushort word) = 0;

    /// One read. A running poll makes its next one a full interval later.
    void readSettings();
    void stopPoll();
    /// An incomplete password stops the poll and is reported.
    std::optional<QByteArray> getPassword();

private:
    void setUpPoll(QPushButton* readButton, TagPasswordEdit* passwordEdit);
    void startPoll();

    PollControl* m_poll = nullptr;
    TagPasswordEdit* m_passwordEdit = nullptr;
};
