#pragma once

#include "InitializerLog.h"
#include "QkivGen2Tag.h"
#include "QkivTagReadEvent.h"

#include <QSet>

#include <optional>

class ConfigDialog;
class InitializerForm;
class QLabel;
class QkivReaderInterface;
class RunControl;
class TagPasswordEdit;

/// The ten steps that commission one tag. The reader's inventory must be running. Events are
/// processed in the waits and between the steps, and after a stop nothing more is sent.
class InitializerChain : public QObject
{
    Q_OBJECT

public:
    using Entry = InitializerLog::Entry;

    /// `written` holds the EPCs that the run has written, or may have: a tag that has one of them is
    /// not taken again, and the chain adds its own.
    InitializerChain(InitializerForm& form, ConfigDialog& status, const RunControl& runControl,
                     QkivReaderInterface* reader, QkivGen2ManipulatorInterface* manipulator, QSet<QByteArray>& written);

    /// One entry for each step up to the one that failed or was stopped.
    QVector<Entry> run();

private:
    using Result = InitializerLog::WORK_RESULT;
    using PasswordSetter = QkivGlobal::TMIResult (QkivGen2Tag::*)(const QByteArray&, const QByteArray&);

    Entry searchForInputTag();
    Entry setNewEpc();
    Entry nxpG2iLsetEAS();
    Entry setPassword(const QString& name, const TagPasswordEdit* field, QLabel* state, PasswordSetter set);
    Entry lock(QkivGen2Tag::LOCK_MEMORY_SPACE space);

    enum class Holding {
        Yes,
        No,
        Perhaps
    };
    /// Whether a tag whose EPC write failed holds the new EPC all the same, as when the reply was lost.
    Holding holdingOf(const QByteArray& oldId, const QByteArray& newId);
    void countUp(const QString& epc);

    void cyclicInventory(const QkivGlobal::TagReadEvent& read);
    /// An empty id stands for any tag, except one whose EPC the run has written.
    Result waitForTag(const QByteArray& id);
    void beginStep(QLabel* state, const QString& stateText, const QString& line);
    Result succeed();
    Result conclude(QkivGlobal::TMIResult result, const QString& failureText);

    InitializerForm& m_form;
    ConfigDialog& m_status;
    const RunControl& m_runControl;
    QkivGen2ManipulatorInterface* m_manipulator;
    QSet<QByteArray>& m_written;
    QLabel* m_state = nullptr;            // of the step at work
    std::optional<QByteArray> m_wantedId; // set while a tag is waited for
    QString m_foundId;
    std::optional<QkivGen2Tag> m_tag;
};
