#pragma once

#include "Job.h"

#include <QMap>
#include <QObject>

#include <functional>

class Application;
class CGen2NxpResetReadProtectDialog;
class CGen2TagDialog;
class CGen2TagEngineeringDialog;
class CGenericReadWriteDialog;
class CKivVornDebugWindow;
class CJaskelTagDialog;
class CKivTeskDialog;
class CKivTeskDirectModeDialog;
class CKivTeskEngineeringDialog;
class CKivVornDialog;
class CPipeSettings;
class CKivVornEngineeringDialog;
class CSettingsDialog;
class CTesk01TagDialog;
class CUpdateDialog;
class FirmwareUpdateManager;
class ModelData;
class OpenReaderDialog;
class QDockWidget;
class QMainWindow;
class QkivAboutDialog;
class QkivReaderInterface;
class Reader;
class TreeItem;

/// Creates the reader and tag dialogs once and decides which of them a reader or tag gets. It tests
/// no permission: whoever offers an entry does. A reader id that is not attached is ignored.
class GuiController : public QObject
{
    Q_OBJECT

public:
    GuiController(Application* application, FirmwareUpdateManager* updateManager, ModelData* modelData,
                  QMainWindow* mainWindow, QObject* parent = nullptr);

public slots:
    void unlockEngineeringMode();
    void showAddReaderDialog();
    void showAboutDialog();
    void showApplicationSettings();
    void showSettings(const TreeItem* item);

    void showReaderSettings(const QString& readerId, bool fullFunction = true);
    void showReaderAppSettings(const QString& readerId);
    void showReaderEngineering(const QString& readerId);
    void showPipeSettings(const QString& readerId);
    void showTagSettings(const QString& readerId, const QString& tagId, uint antennaId);
    void showTagEngineering(const QString& readerId, const QString& tagId, uint antennaId);
    void showVornDebugWindow(bool show);

signals:
    void appendGlobalJob(JobType type, const QVariantList& params);

private:
    struct Route;

    /// Builds a dialog whose job requests this object passes on.
    template <typename Dialog, typename... Arguments>
    Dialog* createWithJobs(Arguments... arguments);

    void createApplicationDialogs(ModelData* modelData);

    /// False for no reader, and for an offline or scanning one after telling the user.
    bool admit(const Reader* reader, const Route& route);
    void showNotAvailable(const Route& route);

    void showReaderSettings(Reader* reader, bool fullFunction);
    void showTagSettings(Reader* reader, const QString& tagId, uint antennaId);

    void createBottomDockWidget(QWidget* widget);
    void showBottomDockWidgetTabbed(QDockWidget* dock);

    QMainWindow* m_mainWindow;
    Application* m_application;

    // The dialogs belong to the main window.
    OpenReaderDialog* m_openReaderDialog;
    QkivAboutDialog* m_aboutDialog;
    CSettingsDialog* m_settingsDialog;
    CKivVornEngineeringDialog* m_vornEngineeringDialog;
    CGenericReadWriteDialog* m_genericReadWriteDialog;
    CGen2TagDialog* m_gen2TagDialog;
    CGen2TagEngineeringDialog* m_gen2TagEngineeringDialog;
    CGen2NxpResetReadProtectDialog* m_resetReadProtectDialog;
    CUpdateDialog* m_updateDialog;
    CPipeSettings* m_pipeSettings;
    CKivVornDialog* m_vornDialog;
    CKivTeskDialog* m_teskDialog;
    CKivTeskEngineeringDialog* m_teskEngineeringDialog;
    CKivTeskDirectModeDialog* m_directModeDialog;
    CTesk01TagDialog* m_teskTagDialog;
    CJaskelTagDialog* m_jaskelTagDialog;
    QMap<quint8, std::function<void(QkivReaderInterface*)>> m_passiveApplicationDialogs; // by application id
    CKivVornDebugWindow* m_vornDebugWindow = nullptr;
    QMap<QWidget*, QDockWidget*> m_docks; // by their content
};
