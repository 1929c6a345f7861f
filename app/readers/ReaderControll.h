#pragma once

#include "QkivTraceModule.h"

#include <QObject>
#include <QPointer>

#include <optional>

class Application;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;
class Reader;

/// Runs the scans of the main window's scan row: on the selected reader, on all readers at once, or
/// on one after the other in the order of their ids. It counts the seconds and ends a timed scan.
class ReaderControll : public QObject, private QkivTraceModule
{
    Q_OBJECT

public:
    ReaderControll(Application* application, QPushButton* startButton, QSpinBox* secondsBox, QCheckBox* infiniteBox,
                   QProgressBar* progressBar, QLabel* scanLabel, QWidget* secondsWidget, QLabel* warningLabel,
                   QObject* parent = nullptr);
    ~ReaderControll() override;

    bool inventoryActive() const { return m_scan.has_value(); }

    void startInventoryOfReader(Reader* reader);
    void stopInventoryOfReader(Reader* reader);
    void pauseInventoryOfReader(Reader* reader);
    void continueInventoryOfReader(Reader* reader);

public slots:
    /// Starts a scan without a time limit and leaves the scan row as it is.
    void startInventory();
    /// The readers have stopped, and the scan row is idle, when this returns.
    void stopInventory();
    void startButtonClicked();
    void infiniteToggled(bool on);
    /// A running scan goes on with this reader alone.
    void readerSelected(Reader* reader);
    void readerUnselected();
    /// Has no effect.
    void activateInfiniteScan() {}

signals:
    void inventoryAboutToStart();

private:
    enum class Scan {
        Single,
        Global,
        Multiplexed,
    };

    void updateGUI();
    void showButton(const QString& text, const QString& iconName);
    void select(const std::optional<QString>& readerId);
    void stopReaders();
    QList<Reader*> readersOf(Scan scan) const;
    void multiplexISR();
    void endTurn();

    Application* m_application;
    std::optional<Scan> m_scan; // as it was started, whatever the settings say by now
    std::optional<QString> m_selectedReaderId;

    QTimer* m_multiplexTimer;
    QString m_turnReaderId; // whose turn it is or was last
    QList<QPointer<Reader>> m_startedReaders;

    QTimer* m_displayTimer;
    int m_elapsedSeconds = 0;
    int m_durationSeconds = 0; // 0 without a limit

    QPushButton* m_startButton;
    QSpinBox* m_secondsBox;
    QCheckBox* m_infiniteBox;
    QProgressBar* m_progressBar;
    QLabel* m_scanLabel;
    QWidget* m_secondsWidget;
    QLabel* m_warningLabel;
};
