#pragma once

#include "QkivResult.h"

#include <QObject>

#include <memory>
#include <optional>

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

    /// Asks the tag for what the five accessors below return.
    virtual QkivGlobal::TMIResult readInformations();
    // These three are "-" while unknown.
    QString manufacturer() const;
    QString model() const;
    QString userMemSize() const;
    bool hasSerialNr() const { return m_information.serialNumber.has_value(); }
    QString serialNr() const;

signals:
    /// The progress of readInformations().
    void stepDone(int curStep, int maxSteps);

protected:
    struct Information
    {
        QString manufacturer;
        QString model;
        std::optional<int> userMemoryBytes;
        std::optional<quint64> serialNumber;
    };

    QkivTagInterface(QString tagId, QkivTagManipulatorInterface* manipulator, QObject* parent);

    void updateTagId(const QString& tagId) { m_tagId = tagId; }
    void updateInformation(const Information& information) { m_information = information; }

    /// The manipulator, keeping its reader alive for as long as the result is held; null when it is gone.
    std::shared_ptr<QkivTagManipulatorInterface> lockManipulator() const;

private:
    QString m_tagId;
    QkivTagManipulatorInterface* m_manipulator;
    std::weak_ptr<QkivReaderInterface> m_reader;
    Information m_information;
};
