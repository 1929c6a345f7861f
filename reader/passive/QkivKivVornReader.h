/*
 * Declares a passive Gen2 reader that configures itself, takes measurements and works on tags
 * through one object. Getters fill reference parameters and report a Result, while tag operations
 * report a TMIResult. A tag is addressed by its id or, once getTagHandle has supplied one, by a
 * handle for readFromHandle and sendAirCommand. The non-public methods hold steps shared by
 * several public ones or supply the base class with decoded values.
 */
#pragma once

#include "QkivGen2ManipulatorInterface.h"
#include "QkivKivReader.h"

/// A reader of the passive family, which is also its own Gen2 tag manipulator.
class QkivKivVornReader : public QkivKivReader, public QkivGen2ManipulatorInterface
{
    Q_OBJECT

public:
    // Takes over the handler, which is moved on to the base class; the caller's pointer is empty
    // afterwards.
    explicit QkivKivVornReader(std::unique_ptr<QkivProtocolHandlerKIV> handler);

    // The answer depends on the running system and its revision, so it should not be kept across a
    // change of either.
    quint32 tagFunctionCaps() const override;
    void getRSSIChannels(QStringList& names, QList<qint32>& minima, QList<qint32>& maxima,
                         QStringList& units) const override;
    QString getNotificationName(uchar id) const override;
    void getApplicationInformation(const QByteArray& data, ApplicationInformation& information) const override;
    // Useful mainly for the signals it causes; the returned result covers a single parameter and
    // does not prove that the other reads succeeded.
    QkivGlobal::Result readSettings() override;

    // Inventory
    /// The tag type follows the mode, whether read or written.
    QkivGlobal::Result inventoryMode(ushort& mode);
    QkivGlobal::Result setInventoryMode(ushort mode);
    /// Both emit changedReadFrequencyEnable.
    QkivGlobal::Result readFrequencyEnabled(bool& on);
    QkivGlobal::Result setReadFrequencyEnabled(bool on);
    // The password comes back as bytes, the form that the setter takes, so the values can be
    // passed straight back.
    QkivGlobal::Result postDetectReadParams(bool& on, uchar& bank, ushort& wordAddress, uchar& byteCount,
                                            QByteArray& password);
    QkivGlobal::Result setPostDetectReadParams(bool on, uchar bank, ushort wordAddress, uchar byteCount,
                                               const QByteArray& password);
    QkivGlobal::Result powerSafe(bool& on, ushort& intervalMs);
    QkivGlobal::Result setPowerSafe(bool on, ushort intervalMs);
    QkivGlobal::Result powerSafeCount(ushort& count);
    QkivGlobal::Result setPowerSafeCount(ushort count);
    /// A Kiv::TagIdHandler value.
    QkivGlobal::Result tagIdHandler(uchar& handler);
    QkivGlobal::Result setTagIdHandler(uchar handler);
    QkivGlobal::Result sendHandle(bool& on);
    QkivGlobal::Result setSendHandle(bool on);
    QkivGlobal::Result sendPC(bool& on);
    QkivGlobal::Result setSendPC(bool on);
    QkivGlobal::Result sendRN16(bool& on);
    QkivGlobal::Result setSendRN16(bool on);
    QkivGlobal::Result queryNxpBrandID(bool& on);
    QkivGlobal::Result setQueryNxpBrandID(bool on);

    // Gen2 link and population
    QkivGlobal::Result linkFrequency(uchar& value);
    QkivGlobal::Result setLinkFrequency(uchar value);
    QkivGlobal::Result coding(uchar& value);
    QkivGlobal::Result setCoding(uchar value);
    QkivGlobal::Result modulationDepth(uchar& value);
    QkivGlobal::Result setModulationDepth(uchar value);
    QkivGlobal::Result longPreamble(bool& on);
    QkivGlobal::Result setLongPreamble(bool on);
    /// 0 is dynamic.
    QkivGlobal::Result epcSize(uchar& bytes);
    QkivGlobal::Result setEpcSize(uchar bytes);
    QkivGlobal::Result q(uchar& initial, uchar& min, uchar& max);
    QkivGlobal::Result setQ(uchar initial, uchar min, uchar max);
    QkivGlobal::Result qMethod(uchar& method);
    QkivGlobal::Result setQMethod(uchar method);
    QkivGlobal::Result session(uchar& value);
    QkivGlobal::Result setSession(uchar value);
    QkivGlobal::Result inventoryRounds(uchar& rounds);
    QkivGlobal::Result setInventoryRounds(uchar rounds);
    // Address and count are in bits, whereas the mask holds whole bytes. On failure all four
    // arguments keep their values.
    QkivGlobal::Result selectionMask1(uchar& bank, quint32& bitAddress, uchar& bitCount, QByteArray& mask);
    QkivGlobal::Result setSelectionMask1(uchar bank, quint32 bitAddress, uchar bitCount, const QByteArray& mask);
    QkivGlobal::Result selectionMask2(uchar& bank, quint32& bitAddress, uchar& bitCount, QByteArray& mask);
    QkivGlobal::Result setSelectionMask2(uchar bank, quint32 bitAddress, uchar bitCount, const QByteArray& mask);

    // Factory settings
    QkivGlobal::Result minimumAttenuation(uchar& steps);
    QkivGlobal::Result setMinimumAttenuation(uchar steps);
    QkivGlobal::Result defaultFrequencyListIndex(uchar& index);
    QkivGlobal::Result setDefaultFrequencyListIndex(uchar index);
    QkivGlobal::Result defaultModulatorSettings(quint32& settings);
    QkivGlobal::Result setDefaultModulatorSettings(quint32 settings);
    /// The time is in units of 10 µs, the threshold in hundredths of a dBm.
    QkivGlobal::Result autoReflectedPowerMeasurementData(uchar& time, uchar& cycles, short& threshold);
    QkivGlobal::Result setAutoReflectedPowerMeasurementData(uchar time, uchar cycles, short threshold);
    // This asks the reader itself, so it reports the stored parameter, which may be 0.
    QkivGlobal::Result maxAntennaCount(uchar& count);
    /// Emits signatureChanged.
    QkivGlobal::Result setAntennaCount(uchar count);

    // Measurements
    QkivGlobal::Result as399xRegister(QByteArray& dump);
    // Accepts at most 0xFFFFFF. On revisions without the Analyze command the two measurements
    // below call it too, and so replace a frequency set earlier.
    QkivGlobal::Result setTestFrequency(uint frequencyKHz);
    // The time matters only on revisions that accept it with the Analyze command; elsewhere it is
    // ignored without an error.
    QkivGlobal::Result measureReflectedPower(uint frequencyKHz, ushort timeMs, char& i, char& q, uchar& g);
    // Mind the argument order: q stands before i here, unlike in the method above.
    QkivGlobal::Result measureRSSILevels(uint frequencyKHz, ushort timeMs, uchar& q, uchar& i, char& dBm);

    // Tags. Reading, locking and verified writing take up to three attempts.
    QkivTagManipulatorInterface* getTagManipulator() override { return this; }
    // Both accessors return this same object, so the pointers are valid only as long as the reader
    // and must not be deleted separately.
    QkivReaderInterface* getReaderInterface() override { return this; }
    QkivGlobal::TMIResult readFromTag(const QString& tagId, uchar bank, ushort wordAddress, const QByteArray& password,
                                      uchar count, QByteArray& data) override;
    QkivGlobal::TMIResult writeToTag(const QString& tagId, uchar bank, ushort wordAddress, const QByteArray& password,
                                     const QByteArray& data, bool verify) override;
    QkivGlobal::TMIResult lockTag(const QString& tagId, uchar mode, uchar space, const QByteArray& password) override;
    // Makes a single attempt, so a failure goes straight to the caller.
    QkivGlobal::TMIResult killTag(const QString& tagId, const QByteArray& killPassword) override;
    // The handle has the fixed size that the two methods below insist on; they refuse another size
    // without contacting the reader.
    QkivGlobal::TMIResult getTagHandle(const QString& tagId, QByteArray& handle) override;
    QkivGlobal::TMIResult readFromHandle(const QByteArray& handle, uchar bank, ushort wordAddress,
                                         const QByteArray& password, uchar count, QByteArray& data) override;
    // The answer excludes the leading error flag and is left unchanged if the command fails.
    QkivGlobal::TMIResult sendAirCommand(const QByteArray& handle, const QByteArray& password,
                                         const AirCommand& command, QByteArray& answer) override;
    QkivGlobal::TMIResult nxp_setReadProtect(const QString& tagId, const QByteArray& password) override;
    QkivGlobal::TMIResult nxp_resetReadProtect(const QString& tagId, const QByteArray& password) override;
    QkivGlobal::TMIResult nxp_sendCmdToCtrler(const QString& tagId, uchar command, const QByteArray& data) override;

protected:
    int rssiPercent(const QByteArray& channels) const override;
    QVariant decodeNotification(uchar id, const QByteArray& value) const override;

private:
    // Call it only after a successful read or write of the mode, or the tag type would no longer
    // match the reader.
    void followInventoryMode(uchar mode);
    // The address selects which of the two masks is read.
    QkivGlobal::Result readSelectionMask(ushort address, uchar& bank, quint32& bitAddress, uchar& bitCount,
                                         QByteArray& mask);
    // The answer is raw, and its layout depends on the function, so each caller has to unpack it
    // in its own field order.
    QkivGlobal::Result analyze(Kiv::AnalysisFunction function, uint frequencyKHz, ushort timeMs, QByteArray& answer);
    // The payload must already contain the handle and the password; passing them separately does
    // not add them to the request.
    QkivReply requestForHandle(Kiv::Command command, const QByteArray& handle, const QByteArray& password,
                               const QByteArray& payload);
};
