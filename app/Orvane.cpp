/*
 * Builds the main window with the components behind it and takes them down again. The constructor
 * prepares the form; init() then creates the components in order of dependency, since later ones
 * are given pointers to earlier ones. It also connects the menu actions and turns arguments into
 * settings or queued jobs. After that the components work through signals among themselves, while
 * the window looks after the help and tool menus and the import of dropped files. The destructor
 * deletes in an order of its own instead of leaving it to the parent's clean-up.
 */
#include "Orvane.h"

#include "Application.h"
#include "CImportResultDialog.h"
#include "ErrorTraceManager.h"
#include "ExportController.h"
#include "FirmwareUpdateManager.h"
#include "FormFonts.h"
#include "GuiController.h"
#include "InformationTableController.h"
#include "JobCenter.h"
#include "Jobs.h"
#include "Manuals.h"
#include "Permissions.h"
#include "PlainMessageBox.h"
#include "QkivButtonIcons.h"
#include "QkivReaderManager.h"
#include "Reader.h"
#include "ReaderControll.h"
#include "ReaderLossNotice.h"
#include "Resource.h"
#include "RootItem.h"
#include "Settings.h"
#include "SoundManager.h"
#include "TagReadBeep.h"
#include "TagTreeControl.h"
#include "TimeTrackController.h"
#include "TitleRoom.h"
#include "ToolController.h"
#include "TraceWindowManager.h"
#include "WebServer.h"
#include "ui_Orvane.h"

#include <QDropEvent>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QUrl>

namespace {

// The width that the information dock should have, counted in digits of the current font;
// growToFitTexts() turns it into pixels.
constexpr int InformationDockDigits = 48;

// Strips one pair of quotes, and a text with a quote at one end only stays as it is. A lone quote
// both starts and ends the text: mid(1) leaves nothing, so nothing more is chopped and the result
// is empty.
QString withoutQuotes(const QString& value)
{
    return value.startsWith('"') && value.endsWith('"') ? value.mid(1).chopped(value.size() > 1 ? 1 : 0) : value;
}

} // namespace

Orvane::Orvane(QWidget* parent)
    : QMainWindow(parent)
    , QkivTraceModule("Orvane")
    , m_ui(std::make_unique<Ui_OrvaneClass>())
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    setAcceptDrops(true);
    setAutoFillBackground(true); // for the highlight during a drag
    // Installed on the application object, so the filter sees the events of other windows and
    // dialogs too, not just those of this one.
    qApp->installEventFilter(new TitleRoom(this));
    // Hidden until permissionsChanged() finds the permission, which may be granted while the
    // program runs.
    m_ui->actionVORNDebugWindow->setVisible(false);
    connect(Permissions::d, &Permissions::permissionsChanged, this, &Orvane::permissionsChanged);
}

Orvane::~Orvane()
{
    // The web server reads the tree. The readers go with the tree, and must not be left transmitting.
    m_webServer.reset();
    // The test covers a window that goes before init() has created this component, as does the
    // next one.
    if (m_readerControll)
        m_readerControll->stopInventory();
    // Takes the debug dock out of the window while the controller that can find it still exists.
    if (m_guiController)
        m_guiController->showVornDebugWindow(false);

    // The components that were given the tree control or its root item go before it. Deleting a
    // child also takes it off the window's list of children, so QObject does not delete it a
    // second time.
    delete m_toolController;
    delete m_timeTrackController;
    delete m_exportController;
    delete m_guiController;
    delete m_informationTable;
    delete m_treeControl;
    delete m_readerControll;
    delete m_tagReadBeep;
    delete m_jobCenter;
    delete m_readerManager;
    delete m_traceWindowManager;
    delete m_updateManager;
    delete m_errorTraceManager;
    // The two singletons were the first to be created in createServices() and are the last to go,
    // after the components.
    delete SoundManager::d;
    delete Resource::d;
}

bool Orvane::init(const QStringList& arguments)
{
    // The four steps build on each other: the readers need the services' window parts in place,
    // the views are given the application, and the tools are given the tree's root and the reader
    // control.
    createServices();
    createReaderComponents();
    createViews();
    createTools();

    showSplashMessage("Creating WebServer");
    m_webServer = std::make_unique<WebServer>(m_treeControl->rootItem(), this);

    // Comes after the tools, because the job center is given the tool controller and listens to
    // it. It must exist before the arguments are processed, as they append jobs to it.
    createJobCenter();
    connectActions();
    growToFitTexts();

    showSplashMessage("Initializing Image Repository");
    m_updateManager->init();

    showSplashMessage("Prepare Help Menu");
    prepareHelpMenu();

    showSplashMessage("Processing Arguments");
    // Readers and tools named here are only queued. Their jobs run from the job center's tick once
    // the window has been shown.
    processArguments(arguments);
    // Only now, so that the jobs of an attach reach the job center.
    m_readerManager->checkForNewDevice();

    showSplashMessage("Initializing Done");
    return true;
}

void Orvane::showSplashMessage(const QString& message)
{
    // Not a recursion: the three arguments select the signal of the same name, with the place and
    // colour filled in here.
    emit showSplashMessage(message, Qt::AlignRight | Qt::AlignBottom, Qt::darkGray);
}

void Orvane::createServices()
{
    showSplashMessage("Load resources");
    Resource::initInstance(nullptr);

    showSplashMessage("Init Sound Manager");
    SoundManager::initInstance(nullptr);
    m_errorTraceManager = new ErrorTraceManager(this);

    showSplashMessage("Creating Trace Window Manager");
    m_traceWindowManager = new TraceWindowManager(m_ui->traceDockWidget, m_ui->trcTableView, m_ui->traceClearButton,
                                                  m_ui->traceExportButton, this);
}

void Orvane::createReaderComponents()
{
    showSplashMessage("Creating Reader Manager");
    m_readerManager = new QkivReaderManager(this);
    connect(Settings::d, &Settings::automaticallyAttachChanged, m_readerManager,
            &QkivReaderManager::attachUsbReaderAutomatically);
    // The signal above reports later changes only, so the present setting is handed over once by
    // hand.
    m_readerManager->attachUsbReaderAutomatically(Settings::d->attachReaderAutomatically());

    showSplashMessage("Creating Application Controller");
    m_application = new Application(m_readerManager, this);
    auto* lossNotice = new ReaderLossNotice(this);
    connect(m_application, &Application::readerAttached, lossNotice,
            [lossNotice](const Reader* reader) { lossNotice->readerAttached(reader->readerId()); });
    // A pipe's failure is otherwise only traced, while the scan looks as if all were well.
    connect(m_application, &Application::readerAttached, this, [this](const Reader* reader) {
        // Made anew for each reader that is attached. Qt drops the connection when that reader is
        // deleted, so nothing has to be undone on a detach.
        connect(reader, &Reader::pipeFailed, statusBar(),
                [this](const QString& text) { statusBar()->showMessage(text); });
    });

    showSplashMessage("Creating Reader Controller");
    m_readerControll =
        new ReaderControll(m_application, m_ui->startButton, m_ui->scanSpinBox, m_ui->infiniteBox,
                           m_ui->scanProgressBar, m_ui->scanLabel, m_ui->secondsWidget, m_ui->warningLabel, this);

    showSplashMessage("Creating Update Manager");
    m_updateManager = new FirmwareUpdateManager(this, this);
}

void Orvane::createViews()
{
    showSplashMessage("Creating Main Tree View");
    // The root item of this tree is shared by pointer with the gui controller, the tool controller
    // and the web server, so the tree has to outlive them.
    m_treeControl = new TagTreeControl(m_application, m_ui->treeView, m_ui->clearTagsButton, m_ui->backButton,
                                       m_ui->selectedReaderLabel, m_ui->selectedReaderPixmapLabel, this, this);
    // Carries the selection in the tree over to the reader control, which was created before the
    // tree.
    connect(m_treeControl, &TagTreeControl::readerSelected, m_readerControll, &ReaderControll::readerSelected);
    connect(m_treeControl, &TagTreeControl::readerUnselected, m_readerControll, &ReaderControll::readerUnselected);

    showSplashMessage("Creating Information Table");
    m_informationTable = new InformationTableController(m_treeControl, m_ui->informationTableView,
                                                        m_ui->advancedInformationButton, this);

    showSplashMessage("Creating Gui Controller");
    m_guiController = new GuiController(m_application, m_updateManager, m_treeControl->rootItem(), this, this);

    showSplashMessage("Creating Export Dialogs");
    m_exportController = new ExportController(m_treeControl, this, this);

    showSplashMessage("Creating Global Tag Handler");
    m_timeTrackController = new TimeTrackController(this, m_application, this);
    m_tagReadBeep = new TagReadBeep(this, m_application, this);
}

void Orvane::createTools()
{
    showSplashMessage("Creating Demo Controller");
    m_toolController = new ToolController(m_treeControl->rootItem(), m_readerControll, this, this);
    // These actions are added once, while the menus for custom tools and demos are refilled
    // whenever their signals come.
    m_ui->menuTools->addActions(m_toolController->getToolActions());
    // First filling by hand, since the signals connected below tell only of later changes.
    customToolsChanged();
    demosChanged();
    connect(m_toolController, &ToolController::customToolsChanged, this, &Orvane::customToolsChanged);
    connect(m_toolController, &ToolController::demosChanged, this, &Orvane::demosChanged);
}

void Orvane::createJobCenter()
{
    showSplashMessage("Creating Job Center");
    m_jobCenter = new JobCenter(m_readerManager, m_guiController, m_readerControll, m_updateManager,
                                m_traceWindowManager, m_toolController, this, this);
    // A component whose appendGlobalJob signal is not connected here is not heard by the job
    // center. The dialogs of the gui controller need no line of their own, because it passes their
    // requests on.
    m_jobCenter->takeJobsOf(m_application);
    m_jobCenter->takeJobsOf(m_guiController);
    m_jobCenter->takeJobsOf(m_treeControl);
    m_jobCenter->takeJobsOf(m_informationTable);
    m_jobCenter->takeJobsOf(m_updateManager);
    m_jobCenter->takeJobsOf(m_toolController);
}

// The form's size is cut for a narrow font.
void Orvane::growToFitTexts()
{
    const int dockWidth = InformationDockDigits * fontMetrics().horizontalAdvance('0');
    const int wanted =
        centralWidget()->sizeHint().width() + dockWidth + style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent);
    // The window does not shrink, and it does not grow beyond the screen. From a width of 900 with
    // 1400 wanted on a screen of 1280 it becomes 1280; with 800 wanted it stays at 900.
    resize(qMax(width(), qMin(wanted, screen()->availableGeometry().width())), height());
    // The dock gets at most a third of the new width. In a window of 1280 a dock that wants 480
    // gets 1280 / 3 = 426.
    resizeDocks({m_ui->dockWidget_3}, {qMin(dockWidth, width() / 3)}, Qt::Horizontal);
}

void Orvane::connectActions()
{
    connect(m_ui->actionAdd, &QAction::triggered, m_guiController, &GuiController::showAddReaderDialog);
    connect(m_ui->actionRemove_Offline_Reader, &QAction::triggered, m_treeControl,
            &TagTreeControl::removeOfflineReader);
    connect(m_ui->actionPreferences, &QAction::triggered, m_guiController, &GuiController::showApplicationSettings);
    connect(m_ui->actionAbout, &QAction::triggered, m_guiController, &GuiController::showAboutDialog);
    connect(m_ui->actionAbout_Qt, &QAction::triggered, qApp, &QApplication::aboutQt);
    connect(m_ui->actionExport_Data, &QAction::triggered, m_exportController, &ExportController::exportRequest);
    connect(m_ui->actionQuick_Export_Data, &QAction::triggered, m_exportController,
            &ExportController::quickExportRequest);
    // The two connections keep the check mark and the recording in step, whichever side changes
    // first. They do not chase each other, since setChecked() emits toggled only on a change.
    connect(m_ui->actionRecord_Data, &QAction::toggled, m_timeTrackController, &TimeTrackController::doTracking);
    connect(m_timeTrackController, &TimeTrackController::trackingChanged, m_ui->actionRecord_Data,
            &QAction::setChecked);
    connect(m_ui->actionWeb_Export, &QAction::toggled, m_webServer.get(), &WebServer::setEnabled);
    // Clearing the check mark goes back through toggled, so the server is also told that it is
    // disabled.
    connect(m_webServer.get(), &WebServer::failedToStart, this, [this] { m_ui->actionWeb_Export->setChecked(false); });
    connect(m_ui->actionEngineering, &QAction::triggered, m_guiController, &GuiController::unlockEngineeringMode);
    connect(m_ui->actionVORNDebugWindow, &QAction::toggled, m_guiController, &GuiController::showVornDebugWindow);
    connect(m_treeControl, &TagTreeControl::addReaderDialogRequested, m_guiController,
            &GuiController::showAddReaderDialog);
}

void Orvane::processArguments(const QStringList& arguments)
{
    for (const QString& argument : arguments)
        processArgument(argument);
}

void Orvane::processArgument(const QString& argument)
{
    // Splits behind the first colon, which stays with the option; later colons belong to the
    // value. From "-addTcp:a:b" come "-addTcp:" and "a:b". Without a colon indexOf() gives -1, so
    // valueStart is 0, the option is empty and the argument is ignored.
    const int valueStart = argument.indexOf(':') + 1;
    const QString option = argument.left(valueStart);
    const QString value = argument.mid(valueStart);

    if (option == "-pass:")
        Permissions::d->activatePermission(withoutQuotes(value));
    else if (option == "-addCom:")
        m_jobCenter->append(Jobs::addReaderForUser(QkivGlobal::DEVICE_SERIAL, value));
    else if (option == "-addTcp:")
        m_jobCenter->append(Jobs::addReaderForUser(QkivGlobal::DEVICE_TCP, value));
    else if (option == "-startTool:")
        m_jobCenter->append(Jobs::startTool(value));
    else if (option == "-trace:")
        switchTraceOn(value);
}

void Orvane::switchTraceOn(const QString& level)
{
    bool isNumber = false;
    const int number = level.toInt(&isNumber);
    // A text that is no number would otherwise count as level 0. The permission is asked at this
    // moment, so a -pass: argument meant to grant it has to stand before -trace:.
    if (!isNumber || !Permissions::d->traceEnabled())
        return;
    Settings::d->setTraceOn(true);
    Settings::d->setTraceLevel(number);
    m_jobCenter->append(Jobs::showHideTraceWindow(true, number));
}

void Orvane::prepareHelpMenu()
{
    // Each action is inserted directly before "About Qt", so the entries appear in the order of
    // the calls, with the separator last.
    const auto addManual = [this](const QString& text, const QString& iconName, void (Orvane::*open)()) {
        auto* action = new QAction(QIcon(QkivGlobal::getButtonIconResourcePath(iconName)), text, this);
        connect(action, &QAction::triggered, this, open);
        m_ui->menuHelp->insertAction(m_ui->actionAbout_Qt, action);
    };
    addManual("User Manual", "help", &Orvane::helpRequested);
    addManual("Installing USB driver", "usb", &Orvane::helpRequestedUSB);
    m_ui->menuHelp->insertSeparator(m_ui->actionAbout_Qt);
}

void Orvane::helpRequested()
{
    Manuals::open("/doc/EN_UM - Vesmira - User Manual.pdf", this, *this);
}

void Orvane::helpRequestedUSB()
{
    Manuals::open("/doc/EN_UM - USB Reader - Installing Driver.pdf", this, *this);
}

void Orvane::permissionsChanged()
{
    // Nothing hides the action again here, so once shown it stays for this run.
    if (Permissions::d->readerAdvancedSettings())
        m_ui->actionVORNDebugWindow->setVisible(true);
}

void Orvane::customToolsChanged()
{
    // Emptied first, so that tools which no longer exist leave the menu. The same holds for the
    // demos.
    m_ui->menuCustomTools->clear();
    m_ui->menuCustomTools->addActions(m_toolController->getCustomToolsActions());
}

void Orvane::demosChanged()
{
    m_ui->menuDemos->clear();
    m_ui->menuDemos->addActions(m_toolController->getDemoActions());
}

void Orvane::dragEnterEvent(QDragEnterEvent* event)
{
    setBackgroundRole(QPalette::Highlight);
    update();
    // Accepted whatever the drag carries. The kind of data is judged in dropEvent(), where the
    // user can be told about it.
    event->acceptProposedAction();
}

void Orvane::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void Orvane::dragLeaveEvent(QDragLeaveEvent* event)
{
    // NoRole ends the highlight and lets the window take its background role from the defaults
    // again.
    setBackgroundRole(QPalette::NoRole);
    update();
    event->accept();
}

void Orvane::dropEvent(QDropEvent* event)
{
    if (event->mimeData()->hasUrls())
        importDropped(event->mimeData()->urls());
    else
        PlainMessageBox::critical(this, "Error", "The dropped data type is not supported.");
    // No leave event follows a drop, so the highlight has to be taken back here as well.
    setBackgroundRole(QPalette::NoRole);
    update();
    event->acceptProposedAction();
}

void Orvane::importDropped(const QList<QUrl>& urls)
{
    // Called once for the whole drop and ahead of the loop, not for each URL.
    Resource::d->startImport();
    QString details;
    uint totalFound = 0;
    uint totalImported = 0;
    for (const QUrl& url : urls) {
        // Declared inside the loop, so a URL starts with an empty message and zero counts and
        // cannot inherit those of the one before.
        QString message;
        uint found = 0;
        uint imported = 0;
        Resource::d->tryAddUrlToResource(url, message, found, imported);
        // A URL can count for more than one file, so the sums may exceed the number of URLs. Two
        // URLs with 2 of 3 and 1 of 1 imported are reported as 3 of 4.
        totalFound += found;
        totalImported += imported;
        // The part behind the last slash names the entry: "/data/a.bin" becomes "a.bin". A path
        // that ends in a slash gives an empty name.
        details += url.path().section('/', -1) + "\n\t" + message + "\n\n";
    }
    CImportResultDialog(this).exec(
        QString("Import was successfull for %1 of %2 files.").arg(totalImported).arg(totalFound), details);
}
