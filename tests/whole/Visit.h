#pragma once

#include "Destination.h"
#include "PortLock.h"
#include "Program.h"
#include "UserScript.h"

#include <QTemporaryDir>

#include <optional>

class QAbstractButton;
class QFileDialog;

/// One start of the program, in which a user clicks the way to a destination. The constructor puts
/// that way into the script; a test adds what is to happen there, and calls finish().
/// Message boxes are dismissed as they come; a file dialog gets the destination's file, or is
/// cancelled.
class Visit
{
public:
    explicit Visit(const Destination& destination);
    ~Visit();
    Q_DISABLE_COPY_MOVE(Visit)

    /// Puts an image into the firmware repository. Call it once, before the first visit.
    static void prepareMachine();
    /// For the main window that exists.
    static void unlockEverything();

    Sim::SimulatedReader& device() { return m_device; }
    Program& program() { return *m_program; }
    UserScript& script() { return m_script; }

    /// Adds an action for when the program next waits for the user.
    void then(const QString& description, UserScript::Action action);
    /// Adds the press of the destination's work button, and for a run the wait until it is under way.
    void thenWork();
    /// Presses the work button now, if the window still offers it.
    void tryWork();
    /// Adds the closing of every dialog, and runs the script.
    void finish();
    /// Destroys the main window, as the end of main does.
    void endProgram() { m_program.reset(); }

    /// The destination's window; null once it has closed.
    QWidget* window() const { return m_window && m_window->isVisible() ? m_window.data() : nullptr; }
    /// Null for a window without one.
    StatusPane* pane() const;
    const QStringList& messages() const { return m_messages; }
    /// What was wrong with the look of the message boxes.
    const QStringList& messageBlemishes() const { return m_blemishes; }

private:
    void openMenuEntry();
    void thenPress(const QString& control);
    void thenFill(const QString& field, const QString& text);
    void answerFileDialog(QFileDialog* dialog) const;
    void dismissMessage();
    void closeDialogs();
    /// The dialog that takes the user's input, or null.
    QWidget* frontDialog() const;
    bool isReadyForInput() const;

    const Destination& m_destination;
    std::optional<PortLock> m_portLock; // released after the program's end
    Sim::SimulatedReader m_device;
    std::unique_ptr<Program> m_program = std::make_unique<Program>();
    UserScript m_script;
    QTimer m_messageTimer;
    QStringList m_messages;
    QStringList m_blemishes;
    QPointer<QWidget> m_lastPressedIn;
    QPointer<QWidget> m_window;
    QTemporaryDir m_folder;
    QString m_file; // empty unless the destination has one
};
