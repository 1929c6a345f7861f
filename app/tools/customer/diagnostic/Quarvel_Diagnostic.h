#pragma once

#include "CustomerTool.h"
#include "QkivGen2Tag.h"
#include "TagReadOut.h"

#include <QSet>

#include <vector>

class QLabel;
class Ui_Quarvel_DiagnosticClass;

/// Finds the first tag of the chosen chip type, reads its memory into an INI file and hands that to
/// a program. The event loop runs between the steps of a read-out, so a run can end at each of them.
class Quarvel_Diagnostic : public CustomerTool
{
    Q_OBJECT

public:
    Quarvel_Diagnostic(ModelData* modelData, QWidget* parent);
    ~Quarvel_Diagnostic() override;

protected:
    void prepareDialog() override;
    void startWork() override;
    void stopWork() override;
    void cyclicInventory(const QkivGlobal::TagReadEvent& tag) override;

private:
    enum class Outcome {
        Done,
        SearchAgain,
        Failed,
    };

    struct Step
    {
        QLabel* label;
        Outcome (Quarvel_Diagnostic::*run)();
    };

    void prepareReader();
    void resetGui();
    void resetSearch();
    bool hasChosenChip(const QkivGlobal::TagReadEvent& tag);
    void blacklist(const QkivGlobal::TagReadEvent& tag, const QString& line);

    void announceStep(size_t index);
    void runStep();
    Outcome readEpc();
    Outcome readTid();
    Outcome readUserMemory();
    Outcome saveToFile();
    Outcome startPostProcess();
    /// A reply of fewer bytes than the count is an error.
    QkivGlobal::TMIResult read(QkivGen2Tag::MEMORY_BANK bank, ushort wordAddress, uchar count, QByteArray& data);
    QString getSaveFileName(const QDateTime& time, const QString& tagId) const;

    void selectOutDir();
    void selectPostProcess();
    void helpOutFile();
    void loadValuesFromCache();
    void saveValuesToCache() const;

    std::unique_ptr<Ui_Quarvel_DiagnosticClass> m_ui;
    std::vector<Step> m_steps; // those that follow the search
    size_t m_nextStep = 0;
    QTimer m_stepTimer;
    std::optional<QkivReaderSettingsGuard> m_settingsBeforeRun;
    bool m_searching = false;
    QSet<QByteArray> m_blacklist;
    QkivGlobal::TagReadEvent m_tag; // the one being examined or read out
    TagReadOut m_readOut;
    QString m_filePath;
};
