#pragma once

#include "QkivResult.h"
#include "StatusAction.h"
#include "StatusLines.h"

/// The mix-in that gives a dialog, a page or a tool a status line: a text edit of its form whose
/// background tells how an operation ended. All text is plain text. Without an edit every
/// operation does nothing. A helper that is no dialog holds StatusLines instead.
class ConfigDialog
{
public:
    virtual ~ConfigDialog() = default;

    virtual void setInfoEdit(QTextEdit* edit);

    // These replace the text.
    virtual void infoSet(const QString& text);
    virtual void infoSetProcessing(const QString& text);
    virtual void infoSetOK(const QString& text);
    virtual void infoSetError(const QString& text);

    virtual void infoAppend(const QString& text);
    /// Appends a line and shows the failure colour.
    void infoAppendError(const QString& text);
    /// Appends the line for a reader call's result, a failure with its colour. True for success.
    bool infoAppendResult(QkivGlobal::Result result, const QString& success, const QString& failure);

    /// Shows how the named tag operation ended. Success changes only the colour.
    virtual void handleError(QkivGlobal::TMIResult result, const QString& text);

    virtual void clearInfo();

    // These change only the colour.
    virtual void showProcessing();
    virtual void showOK();
    virtual void showTagUnreachable();
    virtual void showWrongPassword();
    virtual void showMemoryOverrun();
    virtual void showMemoryLocked();
    virtual void showInsufficentPower();
    virtual void showNOK();

    /// Keeps a failure on the pane for as long as the returned object lives.
    [[nodiscard]] StatusAction beginAction() const { return StatusAction(m_lines.pane()); }
    /// For an action that outlasts a function, held as a std::optional<StatusAction>.
    StatusPane* statusPane() const { return m_lines.pane(); }

private:
    StatusLines m_lines;
};
