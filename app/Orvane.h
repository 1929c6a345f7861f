#pragma once

#include "QkivTraceModule.h"

#include <QMainWindow>

#include <memory>

class Application;
class ErrorTraceManager;
class ExportController;
class FirmwareUpdateManager;
class GuiController;
class InformationTableController;
class JobCenter;
class QkivReaderManager;
class ReaderControll;
class TagReadBeep;
class TagTreeControl;
class TimeTrackController;
class ToolController;
class TraceWindowManager;
class Ui_OrvaneClass;
class WebServer;

/// The main window. It creates the program's components, hands them their widgets and wires them
/// together; it shows no reader state itself.
class Orvane : public QMainWindow, private QkivTraceModule
{
    Q_OBJECT

public:
    explicit Orvane(QWidget* parent = nullptr);
    ~Orvane() override;

    /// Builds the components and applies the command line. Always true.
    bool init(const QStringList& arguments);
    void processArguments(const QStringList& arguments);

signals:
    void showSplashMessage(const QString& message, int alignment, const QColor& color);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showSplashMessage(const QString& message);
    void createServices();
    void createReaderComponents();
    void createViews();
    void createTools();
    void createJobCenter();
    void connectActions();
    void growToFitTexts();

    void processArgument(const QString& argument);
    void switchTraceOn(const QString& level);

    void prepareHelpMenu();
    void helpRequested();
    void helpRequestedUSB();

    void permissionsChanged();
    void customToolsChanged();
    void demosChanged();
    void importDropped(const QList<QUrl>& urls);

    std::unique_ptr<Ui_OrvaneClass> m_ui;
    JobCenter* m_jobCenter = nullptr;
    Application* m_application = nullptr;
    ErrorTraceManager* m_errorTraceManager = nullptr;
    TraceWindowManager* m_traceWindowManager = nullptr;
    QkivReaderManager* m_readerManager = nullptr;
    ReaderControll* m_readerControll = nullptr;
    FirmwareUpdateManager* m_updateManager = nullptr;
    TagTreeControl* m_treeControl = nullptr;
    InformationTableController* m_informationTable = nullptr;
    GuiController* m_guiController = nullptr;
    ExportController* m_exportController = nullptr;
    TimeTrackController* m_timeTrackController = nullptr;
    TagReadBeep* m_tagReadBeep = nullptr;
    ToolController* m_toolController = nullptr;
    std::unique_ptr<WebServer> m_webServer;
};
