#pragma once

#include "QkivTraceModule.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>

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

    /// Starts the reader and tells whether it scans. A reader that does not is stopped, as a start
    /// whose reply was lost may have started it all the same.
    bool startReader(Reader* reader);
    /// Says which readers would not start, once a scan for each.
    void reportFailedStarts(const QStringList& readerNames);
    /// Ends a scan of the selected or of all readers, and shows it as ended, once the last of
    /// those that it started is lost.
    void followLostReader();
    /// Whether every reader of a multiplexed round failed its last turn, so that none scans.
    bool roundRefused() const;
    /// Ends a multiplexed round of readers that failed their turns, and shows it as ended.
    void endRefusedRound();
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
    QSet<QString> m_reportedReaders;      // whose failed start this scan has told, by id
    QSet<QString> m_refusedReaders;       // whose last turn of the round failed, by id
    QMap<QString, QString> m_scanReaders; // the names of those that this scan has started, by id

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
