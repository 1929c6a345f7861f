#pragma once

#include <QColor>
#include <QObject>

class QTextEdit;

/// The text and colour of a dialog's status edit. It is a child of the edit, so a dialog and its
/// pages that share one edit also share the knowledge that something has failed. Dialogs use it
/// through ConfigDialog.
class StatusPane : public QObject
{
    Q_OBJECT

public:
    /// What the background tells. Error and all that follow it are failures.
    enum State {
        Blank,
        Processing,
        Ok,
        Error,
        TagUnreachable,
        WrongPassword,
        MemoryOverrun,
        MemoryLocked,
        InsufficientPower,
    };
    Q_ENUM(State)

    /// The oldest lines of a longer log are dropped.
    static constexpr int MaximumLines = 1000;
    /// Dropped together once the log is full: the edit lays out every line again after each
    /// drop, so dropping one line for each new one would make every line cost the whole log.
    static constexpr int DroppedLines = MaximumLines / 4;

    /// The edit's pane, which is made at the first call.
    static StatusPane* of(QTextEdit* edit);
    static QColor colourOf(State state);

    QTextEdit* edit() const { return m_edit; }

    void setText(const QString& text);
    void append(const QString& text);
    void clear();
    /// Repaints at once, since the caller may go on to block.
    void showState(State state);

private:
    friend class StatusAction;

    explicit StatusPane(QTextEdit* edit);
    void dropOldestLines();

    QTextEdit* m_edit;
    int m_openActions = 0;
    bool m_actionFailed = false;
};
