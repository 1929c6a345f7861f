#pragma once

#include "Job.h"
#include "QkivTraceModule.h"

#include <QMap>
#include <QObject>

class QkivReaderInterface;
class QkivReaderManager;
class Reader;

/// The registry of the attached readers. It wraps each reader that the manager announces and keeps
/// it until it is lost or removed. It deletes none: a Reader belongs to its row in the tree.
class Application : public QObject, private QkivTraceModule
{
    Q_OBJECT

public:
    explicit Application(QkivReaderManager* manager, QObject* parent = nullptr);

    QkivReaderManager* readerManager() const { return m_manager; }
    /// The reader ids in ascending order.
    QStringList readerList() const { return m_readers.keys(); }
    /// Null for an id that is not registered.
    Reader* reader(const QString& readerId) const { return m_readers.value(readerId); }

signals:
    void readerAttached(Reader* reader);
    void readerLost();
    void appendGlobalJob(JobType type, const QVariantList& params);

private:
    void readerAttachedSlot(QkivReaderInterface* readerInterface);
    void readerLostConnectionSlot();
    void readerDeleteRequestSlot();
    void forget(const QObject* reader);

    QkivReaderManager* m_manager;
    QMap<QString, Reader*> m_readers;
};
