/*
 * Plays a user who goes to one destination in a program with a simulated reader. The constructor
 * prepares program and reader and queues the steps that lead there; then() and thenWork() add
 * more, and finish() adds the closing of the dialogs and runs the whole queue, so steps have to be
 * added before it. Meanwhile a timer answers file dialogs and message boxes and keeps the boxes'
 * texts and blemishes for the test to compare.
 */
#include "Visit.h"

#include "Application.h"
#include "Blemishes.h"
#include "GeneratedImage.h"
#include "GrantPermissions.h"
#include "QkivProgressDialog.h"
#include "QkivSerialPortList.h"
#include "Resource.h"
#include "TestFailure.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaEnum>
#include <QTabWidget>

namespace {

const QString ReaderName = "Bench";
constexpr int MessagePollMs = 5;
constexpr int ImageBytes = 100'000;
/// Keeps the shortest run going for long enough to be disturbed.
constexpr int SlowReplyMs = 10;
constexpr int CommandsIntoRun = 3;

QString plain(QString text)
{
    return text.remove('&').trimmed();
}

/// What presses the button or tab; empty while a user could not.
UserScript::Action findControl(const QWidget* window, const QString& name)
{
    if (!window)
        return {};
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // findChildren also returns the buttons of dialogs that are children of this window, hence
        // the comparison of windows.
        const bool usable = button->window() == window && button->isVisible() && button->isEnabled();
        if (usable && (plain(button->text()) == name || button->objectName() == name))
            return [button] { button->click(); };
    }
    // Tabs are tried only after the buttons, so a button wins over a tab of the same name.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        for (int index = 0; tabs->isVisible() && index < tabs->count(); ++index) {
            if (tabs->tabText(index) == name && tabs->isTabEnabled(index))
                return [=] { tabs->setCurrentIndex(index); };
        }
    }
    return {};
}

// Searches submenus depth first and skips what is hidden or disabled, along with everything below
// it. An entry with a submenu is never the result itself, and the text must match in full,
// ampersands included.
QAction* findEntry(const QWidget* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (!action->isVisible() || !action->isEnabled())
            continue;
        if (QAction* found = action->menu() ? findEntry(action->menu(), text) : action; found && found->text() == text)
            return found;
    }
    return nullptr;
}

} // namespace

Visit::Visit(const Destination& destination)
    : m_destination(destination)
    , m_device(Sim::ReaderSpec(destination.reader).withName(ReaderName))
{
    if (destination.fixedPort)
        m_portLock.emplace(destination.fixedPort);
    m_messageTimer.callOnTimeout([this] { dismissMessage(); });
    m_messageTimer.start(MessagePollMs);
    unlockEverything();
    // The check for updates would hold up every visit for a second and a half.
    QObject::disconnect(m_program->component<Application>(), &Application::appendGlobalJob, nullptr, nullptr);
    // The demo's serial readers have paths as long as this.
    qputenv(QkivSerialPortList::ExtraPortsVariable, destination.portChoice.isEmpty()
                                                        ? "/home/engineer/vesmira/build/demo/ports/diagnostic"
                                                        : m_device.address().toUtf8());
    // With a port choice, the reader is only offered as an extra port. Attaching it as well would
    // take the port that the window is to open by itself.
    if (destination.portChoice.isEmpty())
        m_program->attach(m_device);
    // A file name left empty makes answerFileDialog cancel the dialog.
    if (destination.fileBytes > 0) {
        m_file = m_folder.filePath("sent");
        QFile file(m_file);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(QByteArray(destination.fileBytes, 'x')) != destination.fileBytes)
            failTest("Could not write " + m_file);
    }

    // A ScannedTagMenu only gets the start button pressed, so the later steps meet a reader that
    // is still scanning.
    if (destination.needsScan)
        m_program->scanUntilShown(m_device.tag().idText());
    else if (destination.menu == Destination::ScannedTagMenu)
        m_program->ui().click("startButton");

    then("open " + destination.entry, [this] { openMenuEntry(); });
    if (!destination.tagIdField.isEmpty()) {
        m_script.add(
            "enter the tag id", [this] { return isReadyForInput() && frontDialog(); },
            [this] { WindowDriver(frontDialog()).type(m_destination.tagIdField, m_device.tag().idText()); });
    }
    for (const QString& control : destination.way)
        thenPress(control);
    // The last button's own dialog may still be in front for a while. Waiting for a different one
    // keeps it from being taken for the destination.
    m_script.add(
        "arrive", [this] { return isReadyForInput() && frontDialog() && frontDialog() != m_lastPressedIn; },
        [this] { m_window = frontDialog(); });
    // The tab comes before the entries, because a button on a hidden page does not count as usable
    // and its step would never come due.
    if (!destination.tab.isEmpty())
        thenPress(destination.tab);
    if (!destination.portChoice.isEmpty())
        thenFill(destination.portChoice, m_device.address());
    for (const auto& [field, text] : destination.entries) {
        if (text.isEmpty())
            thenPress(field);
        else
            thenFill(field, text);
    }
}

Visit::~Visit()
{
    // The variable named this visit's device, which ends with it. In the other case the fixed path
    // stays until the next visit overwrites it.
    if (!m_destination.portChoice.isEmpty())
        qunsetenv(QkivSerialPortList::ExtraPortsVariable);
}

void Visit::unlockEverything()
{
    QList<Permissions::PERMISSION_ID> permissions;
    const QMetaEnum all = QMetaEnum::fromType<Permissions::PERMISSION_ID>();
    for (int index = 0; index < all.keyCount(); ++index)
        permissions << Permissions::PERMISSION_ID(all.value(index));
    grantPermissions(permissions);
}

void Visit::prepareMachine()
{
    // Otherwise Qt would quit the application when a visit closes the last window, and the event
    // loops would end early.
    QApplication::setQuitOnLastWindowClosed(false);
    // answerFileDialog fills in a child widget of the dialog, which only Qt's own file dialog has.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    const Program program;
    const QString folder = Resource::_firmwareFilePath + "/81000001";
    QDir().mkpath(folder);
    Sim::GeneratedImage("VORN-1-10230-81000001.kiv", ImageBytes).writeTo(folder);
}

void Visit::then(const QString& description, UserScript::Action action)
{
    m_script.add(
        description, [this] { return isReadyForInput(); }, std::move(action));
}

void Visit::thenWork()
{
    then("slow the reader down", [this] {
        m_device.addFault(Sim::CommandFault::onEveryCommand().answerLate(SlowReplyMs));
        // Clearing the log makes the count below start with the work and leaves out the commands
        // of the way there.
        m_device.clearLog();
    });
    thenPress(m_destination.workButton);
    if (!m_destination.workIsRun)
        return;
    const auto isUnderWay = [this] {
        // A window that waits for an answer may be all the sign there is.
        const bool waitsDisabled = window() && !window()->isEnabled();
        // A scan or three logged commands are enough by themselves. With one or two, or with a
        // disabled window and none, the program must also have come to wait for input, as some
        // runs send little.
        return m_device.isScanning() || m_device.log().size() >= CommandsIntoRun ||
               (m_script.programIsWaiting() && (!m_device.log().isEmpty() || waitsDisabled));
    };
    m_script.add("get under way", isUnderWay, [] {});
}

// Presses at once, without a step of its own, and does nothing if the window is gone or the button
// unusable. thenPress would fail the test there.
void Visit::tryWork()
{
    if (const UserScript::Action press = findControl(window(), m_destination.workButton))
        press();
}

void Visit::finish()
{
    closeDialogs();
    m_script.run();
}

StatusPane* Visit::pane() const
{
    for (StatusPane* pane : m_window ? m_window->findChildren<StatusPane*>() : QList<StatusPane*>()) {
        // Leaves out panes that belong to a dialog opened from the window.
        if (pane->edit()->window() == window())
            return pane;
    }
    return nullptr;
}

void Visit::openMenuEntry()
{
    const QString& entry = m_destination.entry;
    if (m_destination.menu == Destination::ReaderMenu)
        m_program->chooseFromMenu(m_program->row(ReaderName).isValid() ? ReaderName : "00-00-", entry);
    else if (m_destination.menu != Destination::MainMenu)
        m_program->chooseFromMenu(m_device.tag().idText(), entry);
    else if (QAction* action = findEntry(m_program->window().menuBar(), entry))
        action->trigger();
    else
        failTest("No menu offers " + entry);
}

void Visit::thenPress(const QString& control)
{
    // The control is looked up twice, because the action is posted and the window may change
    // between the check and the press.
    m_script.add(
        "press " + control, [=] { return isReadyForInput() && findControl(frontDialog(), control); },
        [=] {
            // Noted before the press, which may block in the dialog it opens; the "arrive" step
            // runs inside that and compares with it.
            m_lastPressedIn = frontDialog();
            if (const UserScript::Action press = findControl(frontDialog(), control))
                press();
            else
                failTest(control + " has gone");
        });
}

void Visit::thenFill(const QString& field, const QString& text)
{
    m_script.add(
        "fill " + field, [this] { return isReadyForInput() && window(); },
        [=] {
            WindowDriver driver(window());
            if (qobject_cast<QComboBox*>(driver.find(field)))
                driver.select(field, text);
            else
                driver.type(field, text);
        });
}

void Visit::answerFileDialog(QFileDialog* dialog) const
{
    if (m_file.isEmpty())
        return dialog->reject();
    // The file already exists, so a dialog for saving would ask before overwriting it.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(m_file);
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual and still
    // reaches the file dialog's own version.
    static_cast<QDialog*>(dialog)->accept();
}

void Visit::dismissMessage()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* files = qobject_cast<QFileDialog*>(modal))
        return answerFileDialog(files);
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box)
        return;
    // The text is taken before the click, after which the box may be gone.
    m_messages << box->text();
    for (const QString& blemish : blemishesOf(*box))
        m_blemishes << box->text() + ": " + blemish;
    // Yes goes on with what was asked for.
    if (QAbstractButton* yes = box->button(QMessageBox::Yes))
        yes->click();
    else
        box->reject();
}

// A dialog that is at work may refuse to close until it is stopped.
void Visit::closeDialogs()
{
    // Closes one dialog per round and queues itself again, so nested dialogs go from the front to
    // the back. The round that finds no dialog adds nothing, which lets the script end.
    m_script.add(
        "close the dialogs", [this] { return !qobject_cast<QkivProgressDialog*>(frontDialog()); },
        [this] {
            // A dialog may be deleted as it closes; the QPointer then turns null instead of
            // dangling.
            const QPointer<QWidget> dialog = frontDialog();
            if (!dialog)
                return;
            // Both next steps are queued before close(), since closing may block in a question and
            // the script has to go on inside it.
            m_script.add(
                QString("see %1 close").arg(dialog->metaObject()->className()),
                [this, dialog] { return m_script.programIsWaiting() || !dialog || !dialog->isVisible(); }, [] {});
            closeDialogs();
            if (dialog->close() || !dialog)
                return;
            // The dialog has refused to close, so its work is stopped by the first of these
            // buttons that is usable. The next round tries to close it again.
            for (const char* text : {"Stop", "Stop Update", "OK"}) {
                if (const UserScript::Action press = findControl(dialog, text))
                    return press();
            }
        });
}

QWidget* Visit::frontDialog() const
{
    // A modal dialog keeps input from the other windows, so it goes first. Otherwise the first
    // visible dialog in Qt's list is taken, and null is returned if there is none.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && qobject_cast<QDialog*>(window))
            return window;
    }
    return nullptr;
}

bool Visit::isReadyForInput() const
{
    const QWidget* front = frontDialog();
    // Progress dialogs go away with their work, and dismissMessage deals with message boxes. Steps
    // wait for both, so that they do not act on a window that is covered.
    return m_script.programIsWaiting() && !qobject_cast<const QkivProgressDialog*>(front) &&
           !qobject_cast<const QMessageBox*>(front);
}
