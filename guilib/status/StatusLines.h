#pragma once

#include "QkivResult.h"
#include "StatusPane.h"

#include <QPointer>

class QTextEdit;

/// The lines and colour that a dialog, page or helper writes to a status pane. All text is plain
/// text. Without a pane every operation does nothing.
class StatusLines
{
public:
    StatusLines() = default;
    explicit StatusLines(QTextEdit* edit) { setEdit(edit); }

    void setEdit(QTextEdit* edit);
    StatusPane* pane() const { return m_pane; }

    // These replace the text.
    void set(const QString& text);
    void setOK(const QString& text);
    void setError(const QString& text);

    void append(const QString& text);
    /// Appends a line and shows the failure colour.
    void appendError(const QString& text);
    /// Appends the line for a reader call's result, a failure with its colour. True for success.
    bool appendResult(QkivGlobal::Result result, const QString& success, const QString& failure);

    void clear();
    /// Changes only the colour.
    void showState(StatusPane::State state);

private:
    QPointer<StatusPane> m_pane;
};
