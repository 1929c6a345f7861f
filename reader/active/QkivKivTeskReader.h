#pragma once

#include "QkivKivReader.h"
#include "QkivTagManipulatorInterface.h"

/// A reader of the active family, which is also its own tag manipulator.
class QkivKivTeskReader : public QkivKivReader, public QkivTagManipulatorInterface
{
    Q_OBJECT

public:
    QkivKivTeskReader(std::unique_ptr<QkivProtocolHandlerKIV> handler, QkivGlobal::ReaderModule module);

    /// The generation of one tag, which may differ from the tag type of its reader.
    static QkivGlobal::TagType getTagType(QkivGlobal::ReaderModule module, const QString& tagId);

    void getRSSIChannels(QStringList& names, QList<qint32>& minima, QList<qint32>& maxima,
                         QStringList& units) const override;
    QkivGlobal::Result readSettings() override;

    /// Whether this object acknowledges each read to its tag; no setting of the device.
    bool acknowledgeTags() const { return m_acknowledgeTags; }
    void setAcknowledgeTags(bool on) { m_acknowledgeTags = on; }

    // Radio access
    QkivGlobal::Result difsIntervall(ushort& value);
    QkivGlobal::Result setDifsIntervall(ushort value);
    QkivGlobal::Result sifsIntervall(ushort& value);
    QkivGlobal::Result setSifsIntervall(ushort value);
    QkivGlobal::Result maxBackoffIntervall(ushort& value);
    QkivGlobal::Result setMaxBackoffIntervall(ushort value);
    QkivGlobal::Result maxTxRetries(ushort& value);
    QkivGlobal::Result setMaxTxRetries(ushort value);
    QkivGlobal::Result devAddr(uchar& value);
    QkivGlobal::Result setDevAddr(uchar value);

    // Tags. Each operation makes one attempt.
    QkivTagManipulatorInterface* getTagManipulator() override { return this; }
    QkivReaderInterface* getReaderInterface() override { return this; }
    QkivGlobal::TMIResult readFromTag(const QString& tagId, uchar bank, ushort address, const QByteArray& password,
                                      uchar count, QByteArray& data) override;
    QkivGlobal::TMIResult writeToTag(const QString& tagId, uchar bank, ushort address, const QByteArray& password,
                                     const QByteArray& data, bool verify) override;

protected:
    int rssiPercent(const QByteArray& channels) const override;
    bool filterTagRead(QkivGlobal::TagReadEvent& read) override;

private:
    bool m_acknowledgeTags = false;
};
