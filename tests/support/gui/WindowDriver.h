#pragma once

#include "StatusPane.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

/// Works a window as a user would, finding its widgets by object name. Acting on a widget that is
/// disabled, hidden or behind a modal dialog fails the test and does nothing.
///
/// When VESMIRA_SCREENSHOTS names a folder, the driver leaves a picture of its window there.
class WindowDriver
{
public:
    explicit WindowDriver(QWidget* window);
    ~WindowDriver();

    QWidget* window() const { return m_window; }
    bool isOpen() const { return m_window && m_window->isVisible(); }

    /// The widget or action of that name; of several, the visible one. A wrong name or type ends
    /// the test program.
    template <typename T = QWidget>
    T* find(const QString& name) const
    {
        return static_cast<T*>(findObject(name, T::staticMetaObject));
    }

    /// A button, or a checkable group box.
    void click(const QString& name);
    /// Clicks unless the state is the wanted one already.
    void setChecked(const QString& name, bool checked = true);
    /// Replaces the text of a line edit, spin box, text edit or editable combo box key by key,
    /// then leaves the field.
    void type(const QString& name, const QString& text);
    /// A spin box or a slider; a value outside its range fails the test.
    void setValue(const QString& name, double value);
    /// The entry of a combo box or list, by its text.
    void select(const QString& name, const QString& entry);
    void showTab(const QString& title);
    void trigger(const QString& actionName);
    void pressKey(const QString& name, Qt::Key key);
    void pressEscape();
    /// The window's close button.
    void close();

    /// What a label, button, edit, spin box, combo box or group box shows.
    QString text(const QString& name) const;
    /// Of a spin box, slider, progress bar or LCD.
    double value(const QString& name) const;
    bool isChecked(const QString& name) const;
    bool isEnabled(const QString& name) const { return find(name)->isEnabled(); }
    bool isVisible(const QString& name) const { return find(name)->isVisibleTo(m_window); }

    /// The text of the window's status pane, and the state that its colour stands for.
    QString pane() const;
    StatusPane::State paneState() const;

    /// Does the action once, as soon as the condition holds while events are processed. This is
    /// how a test presses Stop during a run that keeps click() from returning. It fails the test
    /// if that has not happened when the driver goes.
    void when(std::function<bool()> condition, std::function<void()> action);

    /// Does nothing unless VESMIRA_SCREENSHOTS is set.
    void saveScreenshot(const QString& label = {}) const;

private:
    Q_DISABLE_COPY_MOVE(WindowDriver)

    QObject* findObject(const QString& name, const QMetaObject& type) const;
    QWidget* reach(const QString& name) const;
    QTextEdit* paneEdit() const;

    QPointer<QWidget> m_window;
    QObject m_timers;
    int m_pendingActions = 0;
};
