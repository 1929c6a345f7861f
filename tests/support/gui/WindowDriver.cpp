/*
 * Turns calls that name a widget into the events or property changes that a user's action would
 * cause. Most actions go through reach(), which looks the widget up and reports a test failure if
 * a user could not get at it; the action is then skipped. Getters only look up, so they also work
 * on hidden or blocked widgets. Actions given to when() wait on polling timers, which need a
 * running event loop and end with the driver.
 */
#include "WindowDriver.h"

#include "TestFailure.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QMetaEnum>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

namespace {

constexpr int PollIntervalMs = 1;

/// Why a user could not act on the widget; empty if they could.
QString obstacle(const QWidget* widget)
{
    if (!widget->isVisible())
        return "hidden";
    if (!widget->isEnabled())
        return "disabled";
    // A modal dialog blocks other windows, but not the widgets inside itself.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != widget->window())
        return QString("behind the modal %1").arg(modal->metaObject()->className());
    return {};
}

bool usable(const QWidget* widget)
{
    const QString reason = obstacle(widget);
    if (!reason.isEmpty())
        failTest(QString("\"%1\" is %2").arg(widget->objectName(), reason));
    return reason.isEmpty();
}

// QTest::keyClicks knows only ASCII.
void typeCharacter(QWidget* widget, QChar character)
{
    // Key codes of Latin letters are those of the capitals: 'a' is sent as 0x41, which is
    // Qt::Key_A, while the event's text remains 'a'.
    QKeyEvent press(QEvent::KeyPress, character.toUpper().unicode(), Qt::NoModifier, character);
    QApplication::sendEvent(widget, &press);
}

// Without a window manager there is no real focus that could move on.
void leaveField(QWidget* widget)
{
    // Line edits and spin boxes report editingFinished on losing the focus, so code that waits for
    // this signal sees the new text.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &focusOut);
}

QVariant firstProperty(const QObject* object, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        // An unknown property gives an invalid variant, whereas an empty text is valid and is
        // returned as it is.
        if (const QVariant value = object->property(name); value.isValid())
            return value;
    }
    failTest(QString("\"%1\" has no %2").arg(object->objectName(), *names.begin()));
    return {};
}

} // namespace

WindowDriver::WindowDriver(QWidget* window)
    : m_window(window)
{
}

WindowDriver::~WindowDriver()
{
    saveScreenshot();
    // when() counts up and its timer counts down before it acts, so a remainder means conditions
    // that were never met.
    if (m_pendingActions > 0 && !QTest::currentTestFailed())
        failTest("The condition given to when() never held");
}

QObject* WindowDriver::findObject(const QString& name, const QMetaObject& type) const
{
    QObject* found = nullptr;
    for (QObject* object : m_window ? m_window->findChildren<QObject*>(name) : QObjectList()) {
        if (!type.cast(object))
            continue;
        // A visible widget wins at once. Otherwise the first object of the type is kept, so that a
        // hidden widget is reported as hidden rather than missing; actions, which are not widgets,
        // also come this way.
        if (object->isWidgetType() && static_cast<QWidget*>(object)->isVisible())
            return object;
        if (!found)
            found = object;
    }
    // Ends the program, so callers can use the result without a null check.
    if (!found)
        qFatal("The window has no %s named \"%s\"", type.className(), qUtf8Printable(name));
    return found;
}

QWidget* WindowDriver::reach(const QString& name) const
{
    QWidget* widget = find(name);
    return usable(widget) ? widget : nullptr;
}

void WindowDriver::click(const QString& name)
{
    QWidget* widget = reach(name);
    // A group box gets the space key because a mouse click lands in the middle of a widget, away
    // from the check box in the title.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->click();
    else if (qobject_cast<QGroupBox*>(widget))
        QTest::keyClick(widget, Qt::Key_Space);
    else if (widget)
        QTest::mouseClick(widget, Qt::LeftButton);
}

void WindowDriver::setChecked(const QString& name, bool checked)
{
    // reach() comes first, so a widget out of the user's reach fails the test even if its state is
    // already right.
    if (reach(name) && isChecked(name) != checked)
        click(name);
}

void WindowDriver::type(const QString& name, const QString& text)
{
    QWidget* widget = reach(name);
    if (!widget)
        return;
    // Widgets without this property count as writable. A read-only one would ignore the keys
    // without a word.
    if (widget->property("readOnly").toBool())
        return failTest(QString("\"%1\" is read-only").arg(name));

    // Selects and deletes the old text first, so an empty text just clears the field.
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_Delete);
    for (const QChar character : text)
        typeCharacter(widget, character);
    leaveField(widget);
}

void WindowDriver::setValue(const QString& name, double value)
{
    QWidget* widget = reach(name);
    if (!widget)
        return;
    // The widget itself would quietly limit the value: with a maximum of 100, 150 would become 100
    // and the test would go on with it.
    if (value < firstProperty(widget, {"minimum"}).toDouble() || value > firstProperty(widget, {"maximum"}).toDouble())
        return failTest(QString("%1 is outside the range of \"%2\"").arg(value).arg(name));

    widget->setProperty("value", value);
    if (qobject_cast<QAbstractSpinBox*>(widget))
        leaveField(widget);
}

void WindowDriver::select(const QString& name, const QString& entry)
{
    QWidget* widget = reach(name);
    if (!widget)
        return;
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (const int index = combo->findText(entry); index >= 0) {
            combo->setCurrentIndex(index);
            // Setting the index does not emit these two signals, which Qt keeps for a choice made
            // by the user.
            emit combo->activated(index);
            emit combo->textActivated(entry);
            return;
        }
    } else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
        // Searches the first column, including child rows, and stops at the first entry whose
        // whole text is equal.
        const QModelIndexList matches = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, entry, 1,
                                                             Qt::MatchExactly | Qt::MatchRecursive);
        if (!matches.isEmpty()) {
            // An entry that is scrolled out of view has its rectangle outside the viewport, where
            // the click would miss it.
            view->scrollTo(matches.first());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(matches.first()).center());
            return;
        }
    }
    failTest(QString(R"("%1" has no entry "%2")").arg(name, entry));
}

void WindowDriver::showTab(const QString& title)
{
    for (QTabWidget* tabs : m_window->findChildren<QTabWidget*>()) {
        // Hidden tab widgets are passed over, such as one nested in a page that is not showing.
        for (int index = 0; tabs->isVisible() && index < tabs->count(); ++index) {
            if (tabs->tabText(index) != title)
                continue;
            if (!tabs->isTabEnabled(index))
                failTest(QString("The tab \"%1\" is disabled").arg(title));
            else if (usable(tabs))
                tabs->setCurrentIndex(index);
            return;
        }
    }
    failTest(QString("There is no tab \"%1\"").arg(title));
}

void WindowDriver::trigger(const QString& actionName)
{
    auto* action = find<QAction>(actionName);
    // An action is no widget, so its own state is checked here and the window stands in for it in
    // usable().
    if (!action->isEnabled() || !action->isVisible())
        failTest(QString("\"%1\" is disabled or hidden").arg(actionName));
    else if (usable(m_window))
        action->trigger();
}

void WindowDriver::pressKey(const QString& name, Qt::Key key)
{
    if (QWidget* widget = reach(name))
        QTest::keyClick(widget, key);
}

void WindowDriver::pressEscape()
{
    if (usable(m_window))
        QTest::keyClick(m_window, Qt::Key_Escape);
}

void WindowDriver::close()
{
    if (usable(m_window))
        m_window->close();
}

QString WindowDriver::text(const QString& name) const
{
    const QWidget* widget = find(name);
    if (const auto* edit = qobject_cast<const QTextEdit*>(widget))
        return edit->toPlainText();
    // The first property that exists counts: a combo box gets as far as currentText, a group box
    // as far as title.
    return firstProperty(widget, {"text", "plainText", "currentText", "title"}).toString();
}

double WindowDriver::value(const QString& name) const
{
    return firstProperty(find(name), {"value"}).toDouble();
}

bool WindowDriver::isChecked(const QString& name) const
{
    // Looks for any QObject, so that checkable actions are found as well as buttons.
    return firstProperty(find<QObject>(name), {"checked"}).toBool();
}

QTextEdit* WindowDriver::paneEdit() const
{
    // Child dialogs have panes of their own.
    for (const StatusPane* pane : m_window->findChildren<StatusPane*>()) {
        if (pane->edit()->window() == m_window->window())
            return pane->edit();
    }
    qFatal("The window has no status pane");
}

QString WindowDriver::pane() const
{
    return paneEdit()->toPlainText();
}

StatusPane::State WindowDriver::paneState() const
{
    // Reads the colour for the active window, whether or not the window is active. A colour that
    // belongs to no state gives Blank below.
    const QRgb colour = paneEdit()->palette().color(QPalette::Active, QPalette::Base).rgb();
    const QMetaEnum states = QMetaEnum::fromType<StatusPane::State>();
    for (int i = 0; i < states.keyCount(); ++i) {
        const auto state = static_cast<StatusPane::State>(states.value(i));
        if (StatusPane::colourOf(state).rgb() == colour)
            return state;
    }
    return StatusPane::Blank;
}

void WindowDriver::when(std::function<bool()> condition, std::function<void()> action)
{
    ++m_pendingActions;
    // Owned by a member, so a timer cannot fire after the driver has gone.
    auto* timer = new QTimer(&m_timers);
    timer->callOnTimeout([this, timer, condition = std::move(condition), action = std::move(action)] {
        if (!condition())
            return;
        // Stops before acting, because the action may run an event loop of its own, in which a
        // live timer would start it again.
        timer->stop();
        --m_pendingActions;
        action();
    });
    timer->start(PollIntervalMs);
}

void WindowDriver::saveScreenshot(const QString& label) const
{
    const QString folder = qEnvironmentVariable("VESMIRA_SCREENSHOTS");
    if (folder.isEmpty() || !m_window)
        return;
    QStringList parts = {m_window->metaObject()->className(), QTest::currentTestFunction(), label};
    // Without a label the name has two parts, as in "MainWindow-opensFile.png". Pictures with
    // equal parts overwrite each other.
    parts.removeAll(QString());
    QDir().mkpath(folder);
    m_window->grab().save(folder + '/' + parts.join('-') + ".png");
}
