#pragma once

#include "QkivDeviceType.h"
#include "QkivReaderIdentity.h"
#include "QkivResult.h"
#include "QkivTagReadEvent.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QVariant>

#include <atomic>
#include <memory>

class QkivTagManipulatorInterface;

/// One attached reader: who it is, what state it is in, and the operations that every reader has.
///
/// An operation blocks until the reader has answered, runs no event loop, and writes its outputs
/// only on success. On an offline reader it returns RES_DEVICE_REMOVED at once, and on one that
/// has missed a reply and sent nothing since, RES_NO_RESPONSE at once. The state follows
/// each result at once, but changedState and lostConnection then come from the event loop, so that
/// no dialog is closed in the middle of its own slot. All signals are emitted in the reader's thread.
///
/// The manager owns the reader and may delete it once it is offline. Hold it in a QPointer; another
/// thread holds weak_from_this() and locks it for each call, or works through a tag object.
class QkivReaderInterface : public QObject, public std::enable_shared_from_this<QkivReaderInterface>
{
    Q_OBJECT

public:
    /// Pairs of antenna number and active time in ms.
    using AntennaSequence = QList<QPair<uchar, quint32>>;
    /// Pairs of description and value by item id.
    using ApplicationInformation = QMap<uint, QPair<QString, QString>>;

    /// The number of heartbeat intervals after which a silent reader is lost. A change reaches a
    /// reader the next time its heartbeat is set.
    static inline int _heartBeatMultiplier = 4;

    /// The reader's name and location, or its id when it has no name.
    QString name() const;
    QString readerId() const { return m_readerId; }
    QString serialNumber() const { return m_serialNumberText; }
    quint32 serialNumberExact() const { return m_identity.serialNumber; }
    QkivGlobal::ReaderType readerType() const;
    quint32 readerTypeExact() const { return m_identity.readerType; }
    QString readerTypeExactString() const;
    QkivGlobal::ReaderModule readerModule() const;
    QString readerModuleString() const;
    QkivGlobal::TagType tagType() const { return m_tagType; }
    QString tagTypeString() const;
    quint32 hardwareRevision() const { return m_identity.hardwareRevision; }
    QString hardwareRevisionString() const;
    quint32 softwareRevision() const { return m_identity.softwareRevision; }
    QString softwareRevisionString() const;
    quint32 bootloaderRevision() const { return m_identity.bootloaderRevision; }
    QString bootloaderRevisionString() const;
    QString buildDate() const { return m_identity.buildDate; }
    QString buildTime() const { return m_identity.buildTime; }
    QString buildRevision() const { return m_identity.buildRevision; }
    QkivGlobal::ReaderSystem currentSystem() const { return m_identity.system; }
    QString currentSystemString() const;
    QString deviceName() const { return m_deviceName; }
    QkivGlobal::DeviceType deviceType() const { return m_deviceType; }
    /// A mask of QkivGlobal::ReaderCapability bits.
    quint32 readerCaps() const;

    enum TagFunction : quint32 {
        TAG_FUNCTION_NXP_TRANSPARENT_MODE = 0x40000,
    };
    /// A mask of TagFunction bits.
    virtual quint32 tagFunctionCaps() const { return 0; }

    QkivGlobal::HandlerState currentState() const { return m_state; }
    QString currentStateString() const;
    bool isOffline() const { return m_state == QkivGlobal::STATE_OFFLINE; }
    QkivGlobal::HandlerAction currentAction() const;
    QString currentActionString() const;
    quint64 statusRegister() const { return m_statusRegister; }
    QStringList statusRegisterBitDescriptions() const;
    quint32 gpioValues() const { return m_gpioValues; }
    int antennaCount() const { return m_antennaCount; }
    /// Tag reads that arrived faster than they could be taken, and were lost.
    virtual quint64 droppedReads() const { return 0; }
    QString readerName() const;     ///< null, not merely empty, if it could not be read
    QString readerLocation() const; ///< likewise

    /// Appends one entry per RSSI channel to each list.
    virtual void getRSSIChannels(QStringList& names, QList<qint32>& minima, QList<qint32>& maxima,
                                 QStringList& units) const = 0;
    /// Empty for an id that the reader does not know.
    virtual QString getNotificationName(uchar id) const;
    /// Adds what the reader class makes of a read's application data; that may be nothing.
    virtual void getApplicationInformation(const QByteArray& data, ApplicationInformation& information) const;
    /// Null for a reader without tag operations.
    virtual QkivTagManipulatorInterface* getTagManipulator() { return nullptr; }

    /// Reads the settings that this object mirrors and emits their signals.
    virtual QkivGlobal::Result readSettings() = 0;
    virtual QkivGlobal::Result setReaderName(const QString& name) = 0;
    virtual QkivGlobal::Result setReaderLocation(const QString& location) = 0;
    virtual QkivGlobal::Result getParam(ushort address, QByteArray& value) = 0;
    virtual QkivGlobal::Result setParam(ushort address, const QByteArray& value) = 0;

    /// Restarts the reader, whose connection must then be opened anew.
    virtual QkivGlobal::Result reboot() = 0;
    /// As reboot(), but from firmware into bootloader or back.
    virtual QkivGlobal::Result switchSystem() = 0;

    /// A time of 0 scans until stopped.
    virtual QkivGlobal::Result startCyclicInventory(quint32 timeMs = 0) = 0;
    virtual QkivGlobal::Result stopCyclicInventory() = 0;

    virtual QkivGlobal::Result getMaxAttenuation(ushort& max) = 0;
    virtual QkivGlobal::Result getCurrentAttenuation(ushort& current) = 0;
    virtual QkivGlobal::Result setAttenuation(ushort steps) = 0;
    virtual QkivGlobal::Result getCurrentSensitivity(short& current) = 0;
    virtual QkivGlobal::Result setSensitivity(short wanted, short& set) = 0;
    /// A mode other than 0 hops at random.
    virtual QkivGlobal::Result getFrequency(uchar& mode, uchar& maxCount, QList<uint>& frequenciesKHz) = 0;
    virtual QkivGlobal::Result setFrequency(uchar mode, const QList<uint>& frequenciesKHz) = 0;
    virtual QkivGlobal::Result setAntennaPower(bool on) = 0;

    // With one antenna these three succeed without asking the reader or touching their argument.
    virtual QkivGlobal::Result getAntennaSequence(AntennaSequence& sequence) = 0;
    virtual QkivGlobal::Result setAntennaSequence(const AntennaSequence& sequence) = 0;
    virtual QkivGlobal::Result setWorkingAntenna(uchar antenna) = 0;
    /// Emits now the signals of what the reader has sent so far, so that a slot connected
    /// afterwards gets only what comes later: the reads that trail a stopped inventory, say.
    virtual void deliverArrived() {}

public slots:
    /// Releases the device, goes offline and asks the manager for deletion. The object outlives the
    /// calling slot, and a second call does nothing.
    void destroy();

signals:
    void heartBeat();
    void notification(uchar id, const QVariant& value);
    /// The number of antennas has changed.
    void signatureChanged();
    void tagTypeChanged(int type);
    void changedState(int state);
    void changedAction(int action);
    void changedStatusRegister(qulonglong statusRegister);
    void changedGpioValues(quint32 levels);
    void changedRssiEnable(bool on, uchar channelCount, const QStringList& channelNames, int minimum, int maximum);
    void changedReadFrequencyEnable(bool on);
    void changedReaderName(const QString& name);
    void changedReaderLocation(const QString& location);
    void inventoryStarted();
    void inventoryStoped();
    /// One tag read, unless somebody listens to exclusive_cyclicInventory.
    void cyclicInventory(const QkivGlobal::TagReadEvent& read);
    /// Connecting to this takes the reads away from cyclicInventory.
    void exclusive_cyclicInventory(const QkivGlobal::TagReadEvent& read);
    /// Emitted once, when the reader goes offline for whatever reason.
    void lostConnection();
    void requestForDelete();

protected:
    /// What is read once, when the reader is attached.
    struct Identity
    {
        quint32 readerType = 0;
        quint32 serialNumber = 0;
        quint32 hardwareRevision = 0;
        quint32 softwareRevision = 0;
        quint32 bootloaderRevision = 0;
        QkivGlobal::ReaderSystem system = QkivGlobal::SYSTEM_FIRMWARE;
        QString buildDate;
        QString buildTime;
        QString buildRevision;
    };

    QkivReaderInterface(QkivGlobal::DeviceType deviceType, QString deviceName);

    /// Closes the connection and wakes whoever waits for a reply. Called once.
    virtual void releaseDevice() = 0;

    /// While the result is held, the reader is not deleted, even by an event loop inside a slot.
    std::shared_ptr<QkivReaderInterface> keepAlive() { return weak_from_this().lock(); }

    /// Emits a signal in the reader's thread (at once when called there), keeping the reader alive meanwhile.
    template <typename Signal, typename... Arguments>
    void notify(Signal signal, Arguments... arguments)
    {
        QMetaObject::invokeMethod(this, [this, signal, arguments...] {
            const auto alive = keepAlive();
            emit(this->*signal)(arguments...);
        });
    }

    /// May be called from any thread. Offline is final.
    void updateState(QkivGlobal::HandlerState state);
    /// Goes offline and says so before it returns.
    void loseConnection();

    void updateIdentity(const Identity& identity);
    void updateAction(QkivGlobal::HandlerAction action);
    void updateTagType(QkivGlobal::TagType type);
    void updateStatusRegister(quint64 statusRegister);
    void updateGpioValues(quint32 levels);
    /// True when that is a change.
    bool updateAntennaCount(int count) { return m_antennaCount.exchange(count) != count; }
    void updateReaderName(const QString& name);
    void updateReaderLocation(const QString& location);
    void announceRssiEnabled(bool on);
    void announceRead(const QkivGlobal::TagReadEvent& read);

private:
    void announceState();

    const QkivGlobal::DeviceType m_deviceType;
    const QString m_deviceName;
    Identity m_identity;
    QString m_serialNumberText;
    QString m_readerId;

    std::atomic<QkivGlobal::HandlerState> m_state{QkivGlobal::STATE_ONLINE};
    QkivGlobal::HandlerState m_announcedState = QkivGlobal::STATE_ONLINE;
    std::atomic<QkivGlobal::HandlerAction> m_action{QkivGlobal::ACTION_IDLE};
    std::atomic<QkivGlobal::TagType> m_tagType{QkivGlobal::TAG_UNKNOWN};
    std::atomic<quint64> m_statusRegister{0};
    std::atomic<quint32> m_gpioValues{0};
    std::atomic<int> m_antennaCount{1};
    bool m_deletionRequested = false;

    mutable QMutex m_textMutex; // other threads read the name and the location
    QString m_readerName;
    QString m_readerLocation;
};
