#pragma once

#include "WindowDriver.h"

#include <QDialog>
#include <QTimer>

/// Runs a script against a modal dialog once that waits in its exec(). Tests use it through
/// driveExec() and driveDialog().
///
/// A dialog that the script leaves open is rejected afterwards. exec() cannot return before the
/// script has, so check what the dialog does after its exec() outside the script.
class ModalScript
{
public:
    using Script = std::function<void(WindowDriver&)>;
    using Matcher = std::function<bool(QDialog*)>;

    ModalScript(Matcher matches, Script script);
    /// Fails the test if the dialog never came.
    ~ModalScript();

    void waitUntilRun() const;

private:
    void poll();

    Matcher m_matches;
    Script m_script;
    int m_outerLoopLevel;
    bool m_hasRun = false;
    QTimer m_timer;
};

/// Calls open(), which blocks in the dialog's exec(), and returns its result:
///
///     const int result = driveExec(dialog, [&] { return dialog.exec(reader); }, [&](WindowDriver& window) {
///         window.click("okButton");
///         QVERIFY(!window.isOpen());
///     });
template <typename Open>
auto driveExec(QDialog& dialog, Open open, ModalScript::Script script)
{
    const ModalScript pending([&dialog](QDialog* shown) { return shown == &dialog; }, std::move(script));
    return open();
}

/// For a dialog whose exec() takes no arguments.
inline int driveExec(QDialog& dialog, ModalScript::Script script)
{
    return driveExec(
        dialog, [&dialog] { return dialog.exec(); }, std::move(script));
}

/// For a dialog of that class which the trigger makes the program open, at once or later.
template <typename Dialog>
void driveDialog(const std::function<void()>& trigger, ModalScript::Script script)
{
    const ModalScript pending([](QDialog* shown) { return dynamic_cast<Dialog*>(shown) != nullptr; },
                              std::move(script));
    trigger();
    pending.waitUntilRun();
}
