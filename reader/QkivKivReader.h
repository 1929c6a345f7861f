#pragma once

#include "QkivHeartbeatWatch.h"
#include "QkivPayload.h"
#include "QkivProtocolHandlerKIV.h"
#include "QkivReaderInterface.h"

/// A reader that speaks the reader protocol: all that the two families have in common.
class QkivKivReader : public QkivReaderInterface, protected QkivTraceModule
{
    Q_OBJECT

public:
    static constexpr ushort DefaultHeartbeatMs = 1000;
    static constexpr int MaxTextBytes = 254; ///< of name and location, in UTF-8

    explicit QkivKivReader(std::unique_ptr<QkivProtocolHandlerKIV> handler);

    /// Reads identity and state and, when the firmware runs, starts the heartbeat and reads the settings.
    /// Each of its requests waits for its reply, whatever the one before it got.
    QkivGlobal::Result initDevice();
    /// Sets the reader's heartbeat and its supervision.
    QkivGlobal::Result setHeartBeat(bool on, ushort intervalMs);

    quint64 droppedReads() const override { return m_handler->droppedReads(); }
    QkivGlobal::Result setReaderName(const QString& name) override;
    QkivGlobal::Result setReaderLocation(const QString& location) override;
    QkivGlobal::Result getParam(ushort address, QByteArray& value) override;
    QkivGlobal::Result setParam(ushort address, const QByteArray& value) override;
    QkivGlobal::Result saveSettingsPermanent();
    QkivGlobal::Result restoreFactorySettings();
    QkivGlobal::Result activateNotification(uchar id);
    QkivGlobal::Result deactivateNotification(uchar id);
    // These two apply from the next power-up.
    QkivGlobal::Result switchCommInterface(uchar interfaceId);
    QkivGlobal::Result switchCommBaudrate(quint32 baudrate);

    QkivGlobal::Result reboot() override;
    QkivGlobal::Result switchSystem() override;
    /// Passes one upload frame to the bootloader.
    QkivGlobal::Result bootloader(QByteArray& reply, const QByteArray& command);

    QkivGlobal::Result startCyclicInventory(quint32 timeMs = 0) override;
    QkivGlobal::Result stopCyclicInventory() override;

    QkivGlobal::Result getAttenuation(ushort& max, ushort& current);
    QkivGlobal::Result getMaxAttenuation(ushort& max) override;
    QkivGlobal::Result getCurrentAttenuation(ushort& current) override;
    QkivGlobal::Result setAttenuation(ushort steps) override;
    /// In dBm; the best sensitivity, `max`, is the smaller number.
    QkivGlobal::Result getSensitivity(short& max, short& min, short& current);
    QkivGlobal::Result getCurrentSensitivity(short& current) override;
    QkivGlobal::Result setSensitivity(short wanted, short& set) override;
    QkivGlobal::Result getFrequency(uchar& mode, uchar& maxCount, QList<uint>& frequenciesKHz) override;
    QkivGlobal::Result setFrequency(uchar mode, const QList<uint>& frequenciesKHz) override;
    /// The permanent correction of the radio's frequency, in kHz.
    QkivGlobal::Result frequencyOffset(qint32& offset);
    QkivGlobal::Result setFrequencyOffset(qint32 offset);
    /// Whether tag reads carry an RSSI. Both emit changedRssiEnable.
    QkivGlobal::Result rssiEnabled(bool& on);
    QkivGlobal::Result setRssiEnabled(bool on);
    QkivGlobal::Result getLbtParams(ushort& listenTime, ushort& idleTime, ushort& maxAllocationTime,
                                    short& rssiThreshold);
    QkivGlobal::Result setLbtParams(ushort listenTime, ushort idleTime, ushort maxAllocationTime, short rssiThreshold);
    QkivGlobal::Result setAntennaPower(bool on) override;
    QkivGlobal::Result getAntennaSequence(AntennaSequence& sequence) override;
    QkivGlobal::Result setAntennaSequence(const AntennaSequence& sequence) override;
    QkivGlobal::Result setWorkingAntenna(uchar antenna) override;
    void deliverArrived() override { m_handler->deliverArrived(); }

    // Bit n of each mask is pin n; in a direction, a set bit is an output.
    QkivGlobal::Result getGPIOCaps(quint32& mask, quint32& output, quint32& input);
    QkivGlobal::Result getGPIODirection(quint32& direction);
    QkivGlobal::Result setGPIODirection(quint32 direction);
    QkivGlobal::Result getGPIO(quint32& levels);
    QkivGlobal::Result setGPIO(quint32 mask);
    QkivGlobal::Result clearGPIO(quint32 mask);

protected:
    /// The strength in percent that the raw channel bytes stand for; there is at least one.
    virtual int rssiPercent(const QByteArray& channels) const = 0;
    /// Sees each read before anybody else, and may complete it or, by returning false, hold it back.
    virtual bool filterTagRead(QkivGlobal::TagReadEvent& read);
    /// An invalid QVariant drops the notification.
    virtual QVariant decodeNotification(uchar id, const QByteArray& value) const;
    virtual void handleApplicationInterrupt(const QByteArray& data);

    /// One exchange with the reader, from any thread. The state follows its result. After a request
    /// that got no reply, and while the heartbeat is watched, the next ones fail at once with
    /// RES_NO_RESPONSE until the reader sends anything at all, a heartbeat or a read as well as a
    /// reply; the first after that waits again. Once the link is gone they fail with
    /// RES_DEVICE_REMOVED, as any request does.
    QkivReply request(Kiv::Command command, const QByteArray& payload = {});
    /// The result of an operation whose arguments cannot be sent.
    QkivGlobal::Result invalidArgument() const;
    /// Takes one antenna when the reader does not tell; emits signatureChanged on a change.
    void readAntennaCount();

    // In these four, the types of the fields give the layout: see QkivPayload.
    template <typename... Fields>
    QkivGlobal::Result send(Kiv::Command command, const Fields&... fields)
    {
        return request(command, QkivPayload::pack(fields...)).result;
    }

    template <typename... Fields>
    QkivGlobal::Result fetch(Kiv::Command command, Fields&... fields)
    {
        return unpackReply(request(command), fields...);
    }

    template <typename... Fields>
    QkivGlobal::Result writeParameter(ushort address, const Fields&... fields)
    {
        return setParam(address, QkivPayload::pack(fields...));
    }

    template <typename... Fields>
    QkivGlobal::Result readParameter(ushort address, Fields&... fields)
    {
        QByteArray value;
        const QkivGlobal::Result result = getParam(address, value);
        return result == QkivGlobal::RES_OK ? QkivPayload::unpack(value, fields...) : result;
    }

    template <typename... Fields>
    static QkivGlobal::Result unpackReply(const QkivReply& reply, Fields&... fields)
    {
        return reply.ok() ? QkivPayload::unpack(reply.payload, fields...) : reply.result;
    }

    // The tag commands that both families have, in one attempt. The id must be hexadecimal text
    // and the password four bytes.
    QkivGlobal::TMIResult readTagOnce(const QString& tagId, uchar bank, ushort address, const QByteArray& password,
                                      uchar count, QByteArray& data);
    QkivGlobal::TMIResult writeTagOnce(const QString& tagId, uchar bank, ushort address, const QByteArray& password,
                                       const QByteArray& data);
    /// Sends the prefix, the tag's id and the arguments.
    QkivReply requestForTag(Kiv::Command command, const QString& tagId, const QByteArray& arguments,
                            const QByteArray& prefix = {});
    /// As requestForTag(), for arguments that contain this password.
    QkivReply requestWithPassword(Kiv::Command command, const QString& tagId, const QByteArray& password,
                                  const QByteArray& arguments, const QByteArray& prefix = {});

private:
    void connectInterrupts();
    void releaseDevice() override;
    QkivGlobal::Result readIdentity();
    void readCondition();
    QkivGlobal::Result writeText(Kiv::Command command, const QString& text);
    QkivGlobal::Result restart(Kiv::Command command);
    bool hasNoAntennaChoice() const { return antennaCount() == 1 && !isOffline(); }
    void followResult(QkivGlobal::Result result);
    void followReaderState(Kiv::ReaderState state);
    /// An RSSI record of any other size is ignored.
    int rssiChannelCount() const;

    void heartBeatSlot();
    void cyclicInventorySlot(const QkivGlobal::TagEvent& event);
    void notificationSlot(uchar id, const QByteArray& value);
    void applicationInterruptSlot(const QByteArray& data);

    // Closed when the reader goes offline, but kept: another thread may still be inside a request.
    const std::unique_ptr<QkivProtocolHandlerKIV> m_handler;
    QkivHeartbeatWatch m_heartbeatWatch;
    mutable int m_rssiChannelCount = 0;   // asked for on the first read: the class's channels are known only then
    std::atomic<bool> m_attaching{false}; // the calls of initDevice() wait even after a missed reply
};
