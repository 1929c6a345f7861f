/*
 * Leads a request for a dialog to the one that suits the reader or tag at hand. The constructor
 * builds the dialogs once and later requests reuse them. A show method that needs a reader
 * describes itself in a Route, looks the reader up, lets admit() turn unsuitable ones away and
 * then chooses by capability bits, module, system, reader type or tag type; what fits nothing ends
 * in showNotAvailable(). Dialogs made with createWithJobs() send their job requests out through
 * this object's own signal. The debug window stands apart: it sits in a dock that is put into the
 * main window and taken out again.
 */
#include "GuiController.h"

#include "Application.h"
#include "CGen2NxpResetReadProtectDialog.h"
#include "CGen2TagDialog.h"
#include "CGen2TagEngineeringDialog.h"
#include "CGenericReadWriteDialog.h"
#include "CJaskelTagDialog.h"
#include "CKivScannerDialog.h"
#include "CKivTeskDialog.h"
#include "CKivTeskDirectModeDialog.h"
#include "CKivTeskEngineeringDialog.h"
#include "CKivVornDebugWindow.h"
#include "CKivVornDialog.h"
#include "CKivVornEngineeringDialog.h"
#include "CKivVornFemtorReaderDialog.h"
#include "CKivVornHidKeyboardReaderDialog.h"
#include "CKivVornI2CtoUARTBridgeDialog.h"
#include "CKivVornPlovarReaderDialog.h"
#include "CKivVornPrandelAppReaderDialog.h"
#include "CKivVornQuarvelDiagReaderDialog.h"
#include "CKivVornStennicReaderDialog.h"
#include "CKivVornZORVBuzzerAppReaderDialog.h"
#include "CPipeSettings.h"
#include "CSettingsDialog.h"
#include "CTesk01TagDialog.h"
#include "CUpdateDialog.h"
#include "OpenReaderDialog.h"
#include "Permissions.h"
#include "PlainMessageBox.h"
#include "QkivAboutDialog.h"
#include "QkivKivTeskReader.h"
#include "Reader.h"
#include "ReaderEntry.h"
#include "TagEntry.h"

#include <QDockWidget>
#include <QInputDialog>
#include <QMainWindow>

using namespace QkivGlobal;

/// What the user is told when a request for a dialog is refused.
struct GuiController::Route
{
    // Selects the wording in admit(): one set of texts speaks of a reader, the other of a tag.
    enum Subject {
        OfReader,
        OfTag,
    };

    Subject subject;
    const char* title;
    const char* notAvailableText;
    // Follows title unless a route names its own, as showTagSettings() does. There a refusal is
    // headed "Advanced Settings" and the not-available box "Advanced Tag Settings".
    const char* notAvailableTitle = title;
    // Lifts the scanning test alone; an offline reader is still refused.
    bool allowedDuringScan = false;
};

// The main window is passed last, so a dialog built this way must take its parent as the last
// constructor parameter and must have an appendGlobalJob signal. The arguments travel by value,
// which suits the pointer handed over in the constructor.
template <typename Dialog, typename... Arguments>
Dialog* GuiController::createWithJobs(Arguments... arguments)
{
    auto* dialog = new Dialog(arguments..., m_mainWindow);
    connect(dialog, &Dialog::appendGlobalJob, this, &GuiController::appendGlobalJob);
    return dialog;
}

// createWithJobs() already runs among the initialisers and reads m_mainWindow. That works because
// the header declares m_mainWindow ahead of the dialogs, and members are initialised in the order
// of declaration. Moving it below them would hand the dialogs an indeterminate parent.
GuiController::GuiController(Application* application, FirmwareUpdateManager* updateManager, ModelData* modelData,
                             QMainWindow* mainWindow, QObject* parent)
    : QObject(parent)
    , m_mainWindow(mainWindow)
    , m_application(application)
    , m_openReaderDialog(new OpenReaderDialog(application->readerManager(), mainWindow))
    , m_aboutDialog(new QkivAboutDialog(mainWindow))
    , m_settingsDialog(createWithJobs<CSettingsDialog>())
    , m_vornEngineeringDialog(new CKivVornEngineeringDialog(mainWindow))
    , m_genericReadWriteDialog(new CGenericReadWriteDialog(mainWindow))
    , m_gen2TagDialog(new CGen2TagDialog(mainWindow))
    , m_gen2TagEngineeringDialog(new CGen2TagEngineeringDialog(mainWindow))
    , m_resetReadProtectDialog(new CGen2NxpResetReadProtectDialog(mainWindow))
    , m_updateDialog(createWithJobs<CUpdateDialog>(updateManager))
    , m_pipeSettings(new CPipeSettings(mainWindow))
    , m_vornDialog(createWithJobs<CKivVornDialog>())
    , m_teskDialog(createWithJobs<CKivTeskDialog>())
    , m_teskEngineeringDialog(new CKivTeskEngineeringDialog(mainWindow))
    , m_directModeDialog(new CKivTeskDirectModeDialog(mainWindow))
    , m_teskTagDialog(new CTesk01TagDialog(mainWindow))
    , m_jaskelTagDialog(new CJaskelTagDialog(mainWindow))
{
    createApplicationDialogs(modelData);
    m_vornDebugWindow = new CKivVornDebugWindow(application, mainWindow);
    // showVornDebugWindow() finds the dock through this widget and uses the result untested, so
    // the dock has to be registered before the constructor ends.
    createBottomDockWidget(m_vornDebugWindow);
}

// Fills the map that showReaderAppSettings() consults. A passive application without an entry here
// is answered as not available.
void GuiController::createApplicationDialogs(ModelData* modelData)
{
    // The inner lambda keeps the concrete dialog type, so exec() is looked up on that type while
    // the map holds a single function type for all of them.
    const auto add = [this](ApplicationId id, auto* dialog) {
        m_passiveApplicationDialogs.insert(id, [dialog](QkivReaderInterface* reader) { dialog->exec(reader); });
    };
    add(APP_VORN_SCANNER, new CKivScannerDialog(m_mainWindow));
    add(APP_VORN_QUARVEL_DIAG, createWithJobs<CKivVornQuarvelDiagReaderDialog>());
    add(APP_VORN_I2C_BRIDGE, new CKivVornI2CtoUARTBridgeDialog(modelData, m_mainWindow));
    add(APP_VORN_FEMTOR, createWithJobs<CKivVornFemtorReaderDialog>());
    add(APP_VORN_HID_KEYBOARD, createWithJobs<CKivVornHidKeyboardReaderDialog>());
    add(APP_VORN_PLOVAR, createWithJobs<CKivVornPlovarReaderDialog>());
    add(APP_VORN_STENNIC, createWithJobs<CKivVornStennicReaderDialog>());
    add(APP_VORN_PRANDEL, createWithJobs<CKivVornPrandelAppReaderDialog>());
    add(APP_VORN_ZORV_BUZZER, createWithJobs<CKivVornZORVBuzzerAppReaderDialog>());
}

void GuiController::unlockEngineeringMode()
{
    const QString title = "Unlock Engineering Mode";
    bool accepted = false;
    // A cancelled prompt leaves accepted false, so its text is not tried as a code. A code that
    // activates nothing brings no message.
    const QString code = QInputDialog::getText(m_mainWindow, title, "Password", QLineEdit::Password, {}, &accepted);
    if (accepted && Permissions::d->activatePermission(code))
        PlainMessageBox::information(m_mainWindow, title, "The engineering mode was successfully unlocked.");
}

void GuiController::showAddReaderDialog()
{
    m_openReaderDialog->exec();
}

void GuiController::showAboutDialog()
{
    m_aboutDialog->exec();
}

void GuiController::showApplicationSettings()
{
    m_settingsDialog->exec();
}

// The root row stands for the application itself. A row that is neither root, reader nor tag opens
// nothing. The item must not be null.
void GuiController::showSettings(const TreeItem* item)
{
    if (item->itemType() == TreeItem::RootRow)
        showApplicationSettings();
    else if (const auto* readerRow = qobject_cast<const ReaderEntry*>(item))
        showReaderSettings(readerRow->reader(), true);
    else if (const auto* tagRow = qobject_cast<const TagEntry*>(item))
        showTagSettings(tagRow->reader()->reader(), tagRow->tagId(), tagRow->antennaId());
}

void GuiController::showReaderSettings(const QString& readerId, bool fullFunction)
{
    showReaderSettings(m_application->reader(readerId), fullFunction);
}

void GuiController::showReaderSettings(Reader* reader, bool fullFunction)
{
    const Route route{Route::OfReader, "Reader Settings",
                      "The advanced reader settings for this type of reader are not available at present."};
    if (!admit(reader, route))
        return;
    // The order decides. A reader with both the update and the settings bit gets the update
    // dialog. The module tests are upper bounds tried in turn, so only a module above
    // MODULE_VORN_RM3 and up to MODULE_TESK_RM2 reaches the second settings dialog. fullFunction
    // has a meaning for the first of these two alone.
    if (reader->readerCaps() & CAP_UPDATE)
        m_updateDialog->exec(reader->readerInterface());
    else if ((reader->readerCaps() & CAP_SETTINGS) && reader->readerModule() <= MODULE_VORN_RM3)
        m_vornDialog->exec(reader->readerInterface(), fullFunction);
    else if ((reader->readerCaps() & CAP_SETTINGS) && reader->readerModule() <= MODULE_TESK_RM2)
        m_teskDialog->exec(reader->readerInterface());
    else
        showNotAvailable(route);
}

void GuiController::showReaderAppSettings(const QString& readerId)
{
    const Route route{Route::OfReader, "Reader Application Settings",
                      "The reader application settings for this type of reader are not available at present."};
    Reader* reader = m_application->reader(readerId);
    if (!admit(reader, route))
        return;
    const quint8 application = applicationId(reader->readerTypeExact());
    // contains() has to come first: operator[] would insert an empty function for an unknown
    // application, and calling that throws.
    if (reader->readerType() == READER_PASSIVE && m_passiveApplicationDialogs.contains(application))
        m_passiveApplicationDialogs[application](reader->readerInterface());
    else if (reader->readerType() == READER_ACTIVE && application == APP_TESK_DIRECT_MODE)
        m_directModeDialog->exec(reader->readerInterface());
    else
        showNotAvailable(route);
}

void GuiController::showReaderEngineering(const QString& readerId)
{
    const Route route{Route::OfReader, "Engineering",
                      "The engineering dialog for this type of reader are not available at present."};
    Reader* reader = m_application->reader(readerId);
    if (!admit(reader, route))
        return;
    QkivReaderInterface* device = reader->readerInterface();
    // A reader that does not run its firmware gets neither dialog, whatever its module. Unlike
    // showReaderSettings(), no capability bit is asked here.
    const bool runsFirmware = reader->currentSystem() == SYSTEM_FIRMWARE;
    if (runsFirmware && reader->readerModule() <= MODULE_VORN_RM3)
        m_vornEngineeringDialog->exec(device);
    else if (runsFirmware && reader->readerModule() <= MODULE_TESK_RM2)
        m_teskEngineeringDialog->exec(device);
    else
        showNotAvailable(route);
}

void GuiController::showPipeSettings(const QString& readerId)
{
    const Route route{Route::OfReader, "Pipe Settings",
                      "The pipe settings for this type of pipe are not available at present."};
    Reader* reader = m_application->reader(readerId);
    if (!admit(reader, route))
        return;
    // ensurePipe() is reached only past the offline, scan and capability tests, so a refused
    // request does not call it.
    if (reader->readerCaps() & CAP_SETTINGS)
        m_pipeSettings->exec(reader->ensurePipe());
    else
        showNotAvailable(route);
}

void GuiController::showTagSettings(const QString& readerId, const QString& tagId, uint antennaId)
{
    showTagSettings(m_application->reader(readerId), tagId, antennaId);
}

void GuiController::showTagSettings(Reader* reader, const QString& tagId, uint antennaId)
{
    // Not const like the other routes, because the scan rule depends on the reader. It is worked
    // out before admit() has run, so the reader may still be null at that point.
    Route route{Route::OfTag, "Advanced Settings", "The advanced tag settings are not available at present.",
                "Advanced Tag Settings"};
    // An active tag is reachable only while its reader listens.
    route.allowedDuringScan = reader && reader->readerType() != READER_PASSIVE;
    if (!admit(reader, route))
        return;

    // The tag dialogs used below take the same three arguments, so one generic lambda serves them.
    // Returning its void result opens the dialog and leaves the method in one statement.
    const auto open = [&](auto* dialog) { dialog->exec(reader->readerInterface(), tagId, antennaId); };
    // With a passive reader the tag type is asked of the reader, not derived from the tag id. The
    // generic dialog is the fallback here, so this branch does not reach the not-available
    // message.
    if (reader->readerType() == READER_PASSIVE) {
        if (reader->tagType() == TAG_GEN2)
            return open(m_gen2TagDialog);
        if (reader->tagType() == TAG_GEN2_NXP_READ_PROTECTED)
            return open(m_resetReadProtectDialog);
        return open(m_genericReadWriteDialog);
    }
    // With an active reader the type follows from the module and the tag id. The generic dialog
    // serves one named type here and is no fallback: other types drop out of the block to the
    // not-available message.
    if (reader->readerType() == READER_ACTIVE) {
        const TagType type = QkivKivTeskReader::getTagType(reader->readerModule(), tagId);
        if (type == TAG_TESK_GEN_1_3)
            return open(m_teskTagDialog);
        if (type == TAG_TESK_GEN_2_0_JASKEL)
            return open(m_jaskelTagDialog);
        if (type == TAG_TESK_GEN_2_0)
            return open(m_genericReadWriteDialog);
    }
    showNotAvailable(route);
}

void GuiController::showTagEngineering(const QString& readerId, const QString& tagId, uint antennaId)
{
    const Route route{Route::OfTag, "Engineering", "The engineering mode is not available for this tag at present."};
    Reader* reader = m_application->reader(readerId);
    if (!admit(reader, route))
        return;
    // A read-protected NXP tag has a type of its own, so it does not pass as TAG_GEN2 and is
    // answered as not available.
    if (reader->readerType() == READER_PASSIVE && reader->tagType() == TAG_GEN2)
        m_gen2TagEngineeringDialog->exec(reader->readerInterface(), tagId, antennaId);
    else
        showNotAvailable(route);
}

void GuiController::showVornDebugWindow(bool show)
{
    QDockWidget* dock = m_docks.value(m_vornDebugWindow);
    // The dock's real visibility is compared, not a remembered flag, so asking twice for the same
    // state does nothing.
    if (show == dock->isVisible())
        return;
    if (show) {
        // removeDockWidget() in the other branch hides the dock and takes it out of the layout
        // without deleting it. Showing it again therefore takes both steps, adding it and calling
        // show().
        m_mainWindow->addDockWidget(Qt::BottomDockWidgetArea, dock);
        dock->show();
        showBottomDockWidgetTabbed(dock);
    } else {
        m_mainWindow->removeDockWidget(dock);
    }
}

void GuiController::createBottomDockWidget(QWidget* widget)
{
    auto* dock = new QDockWidget(widget->windowTitle(), m_mainWindow);
    dock->setObjectName(widget->objectName() + "Dock");
    dock->setAllowedAreas(Qt::BottomDockWidgetArea);
    // The dock becomes the widget's parent here, so the widget goes when the dock does, and the
    // dock goes with the main window.
    dock->setWidget(widget);
    dock->hide();
    m_docks.insert(widget, dock);
}

void GuiController::showBottomDockWidgetTabbed(QDockWidget* dock)
{
    for (QDockWidget* other : m_mainWindow->findChildren<QDockWidget*>()) {
        // Docks of other areas are children of the main window too, hence the test of the area.
        // The first match is enough, and with no match the dock keeps the area to itself.
        if (other != dock && other->isVisible() && m_mainWindow->dockWidgetArea(other) == Qt::BottomDockWidgetArea) {
            m_mainWindow->tabifyDockWidget(other, dock);
            return;
        }
    }
}

// The gate that the reader and tag methods pass before they choose a dialog; once it returns true
// the reader pointer may be used without a test. Offline is tested before scanning, so the user
// gets at most one message.
bool GuiController::admit(const Reader* reader, const Route& route)
{
    // No message here, as a queued job may well name a reader that has not come back after a
    // system switch.
    if (!reader)
        return false;
    const bool ofTag = route.subject == Route::OfTag;
    if (reader->currentState() == STATE_OFFLINE) {
        PlainMessageBox::critical(m_mainWindow, route.title,
                                  ofTag ? "It is not possible to show settings of a tag connected to an offline reader."
                                        : "It is not possible to show settings of an offline reader.");
        return false;
    }
    // For example, a scanning active reader gets through for showTagSettings(), which sets the
    // flag, but is stopped for showTagEngineering(), whose route keeps the default.
    if (reader->currentAction() == ACTION_SCANNING && !route.allowedDuringScan) {
        PlainMessageBox::critical(m_mainWindow, route.title,
                                  ofTag ? "You must stop the scan before you can change the settings of a tag."
                                        : "You must stop the scan before you can change the settings of a reader.");
        return false;
    }
    return true;
}

void GuiController::showNotAvailable(const Route& route)
{
    PlainMessageBox::information(m_mainWindow, route.notAvailableTitle, route.notAvailableText);
}
