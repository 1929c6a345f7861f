#pragma once

#include "QkivReaderManager.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QTimer;
class SerialPortSettingsDialog;
class Ui_OpenReaderDialogClass;

/// Lets the user choose a connection and has the reader manager open it. OK acts on the input that
/// had the keyboard focus last. After a failure the dialog stays open for another try.
class OpenReaderDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OpenReaderDialog(QkivReaderManager* manager, QWidget* parent = nullptr);
    ~OpenReaderDialog() override;

    /// The title of the dialog's messages.
    static constexpr char Title[] = "Add Reader";
    /// What the dialog says when the reader manager could not attach a reader; empty on success.
    static QString failureText(QkivReaderManager::AddResult result, const QString& deviceName);

public slots:
    int exec() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum Tab {
        SerialTab,
        EthernetTab,
        HidTab,
        BonjourTab,
    };

    void connectWidgets();
    std::array<QLineEdit*, 5> addressEdits() const;

    void tryAccept();
    void openSerialPort();
    void openAddress();
    void openHidDevice();
    std::optional<QString> typedAddress();
    QListWidgetItem* currentEntry(const QListWidget* list, const QString& textIfNone);
    void openDevice(const QString& deviceName, const std::function<QkivReaderManager::AddResult()>& open);
    void rememberChoices(const QString& deviceName);
    void showError(const QString& text);

    void changeBaud();
    void currentTabChanged(int index);
    void focusChanged(QWidget* old, QWidget* now);

    void startWait();
    void stopWait();
    void incrementProgress();

    void reloadDeviceLists();
    void reloadSerialList();
    void reloadBonjourList();
    void reloadHidList();

    void reloadIpCache();
    void storeIpInCache(const QString& ip);
    void ipSelected(const QListWidgetItem* item);
    void showIpListPopup(const QPoint& position);
    void deleteIpListEntry();

    std::unique_ptr<Ui_OpenReaderDialogClass> m_ui;
    SerialPortSettingsDialog* m_serialSettings;
    QkivReaderManager* m_readerManager;
    QWidget* m_lastFocus = nullptr;
    QTimer* m_progressTimer;
    QMenu* m_ipListMenu;
    QAction* m_deleteIpAction;
    QString m_popupIp;
};
