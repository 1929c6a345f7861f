#pragma once

#include "QkivResult.h"
#include "QkivTagInformation.h"

#include <QObject>

#include <memory>

class QkivReaderInterface;
class QkivTagManipulatorInterface;

/// One tag, addressed by its id through a reader. A tag object may outlive its reader and may work
/// in another thread; once the reader is gone, every operation returns TMI_DEVICE_REMOVED.
class QkivTagInterface : public QObject
{
    Q_OBJECT

public:
    QString tagId() const { return m_tagId; }
    /// Empty when the id is not hexadecimal text.
    QByteArray tagIdBytes() const;
    /// Null once the reader is gone.
    virtual QkivReaderInterface* readerInterface() const;

    /// Asks the tag for what the five accessors below return; fails for a kind of tag that cannot tell.
    virtual QkivGlobal::TMIResult readInformations();
    // These three are "-" while unknown.
    QString manufacturer() const;
    QString model() const;
    QString userMemSize() const;
    bool hasSerialNr() const { return !m_information.serialNumber.isEmpty(); }
    QString serialNr() const;

signals:
    /// The progress of readInformations().
    void stepDone(int curStep, int maxSteps);

protected:
    QkivTagInterface(QString tagId, QkivTagManipulatorInterface* manipulator, QObject* parent);

    void updateTagId(const QString& tagId) { m_tagId = tagId; }
    void updateInformation(const QkivTagInformation& information) { m_information = information; }

    /// Runs the operation while keeping the reader alive, unless it is gone already.
    template <typename Operation>
    QkivGlobal::TMIResult withReader(Operation operation) const
    {
        const auto alive = m_reader.lock();
        return alive ? operation() : QkivGlobal::TMI_DEVICE_REMOVED;
    }

private:
    QString m_tagId;
    std::weak_ptr<QkivReaderInterface> m_reader;
    QkivTagInformation m_information;
};
