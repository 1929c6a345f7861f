#pragma once

#include "InfoEvent.h"
#include "QkivReaderInterface.h"
#include "QkivTraceModule.h"
#include "TagEventConverter.h"

class Pipe;

/// The application's side of one attached reader: it passes on the reader's identity, state and
/// signals, turns its reads into tag events, and starts and stops its scan.
///
/// It keeps the reader object alive, so it can be asked as long as it exists, also when the manager
/// has long replaced the reader by a newly attached one.
class Reader : public QObject, private QkivTraceModule
{
    Q_OBJECT

public:
    /// The reader object must be owned by a shared pointer, as the manager's are.
    explicit Reader(QkivReaderInterface* readerInterface, QObject* parent = nullptr);
    ~Reader() override;

    QkivReaderInterface* readerInterface() { return m_interface.get(); }
    /// Null until ensurePipe() was called.
    Pipe* pipe() const { return m_pipe.get(); }
    /// From now on the scan slots drive a pipe, and the tag events are those of its display element.
    Pipe* ensurePipe();

    QString name() const { return m_interface->name(); }
    QString readerId() const { return m_interface->readerId(); }
    QString serialNumber() const { return m_interface->serialNumber(); }
    quint32 serialNumberExact() const { return m_interface->serialNumberExact(); }
    QkivGlobal::ReaderType readerType() const { return m_interface->readerType(); }
    quint32 readerTypeExact() const { return m_interface->readerTypeExact(); }
    QString readerTypeExactString() const { return m_interface->readerTypeExactString(); }
    QkivGlobal::ReaderModule readerModule() const { return m_interface->readerModule(); }
    QString readerModuleString() const { return m_interface->readerModuleString(); }
    QkivGlobal::TagType tagType() const { return m_interface->tagType(); }
    QString tagTypeString() const { return m_interface->tagTypeString(); }
    quint32 hardwareRevision() const { return m_interface->hardwareRevision(); }
    QString hardwareRevisionString() const { return m_interface->hardwareRevisionString(); }
    quint32 softwareRevision() const { return m_interface->softwareRevision(); }
    QString softwareRevisionString() const { return m_interface->softwareRevisionString(); }
    quint32 bootloaderRevision() const { return m_interface->bootloaderRevision(); }
    QString bootloaderRevisionString() const { return m_interface->bootloaderRevisionString(); }
    QkivGlobal::HandlerState currentState() const { return m_interface->currentState(); }
    QString currentStateString() const { return m_interface->currentStateString(); }
    QkivGlobal::HandlerAction currentAction() const { return m_interface->currentAction(); }
    QString currentActionString() const { return m_interface->currentActionString(); }
    QkivGlobal::ReaderSystem currentSystem() const { return m_interface->currentSystem(); }
    QString currentSystemString() const { return m_interface->currentSystemString(); }
    quint64 statusRegister() const { return m_interface->statusRegister(); }
    QStringList statusRegisterBitDescriptions() const { return m_interface->statusRegisterBitDescriptions(); }
    quint32 gpioValues() const { return m_interface->gpioValues(); }
    int antennaCount() const { return m_interface->antennaCount(); }
    quint64 droppedReads() const { return m_interface->droppedReads(); }
    QString deviceName() const { return m_interface->deviceName(); }
    QkivGlobal::DeviceType deviceType() const { return m_interface->deviceType(); }
    quint32 readerCaps() const { return m_interface->readerCaps(); }
    quint32 tagFunctionCaps() const { return m_interface->tagFunctionCaps(); }
    QString readerName() const { return m_interface->readerName(); }
    QString readerLocation() const { return m_interface->readerLocation(); }
    /// Date, time and revision of the running program's build, on three lines.
    QString advancedSoftwareRevisionString() const;

    QkivGlobal::Result readSettings() { return m_interface->readSettings(); }

public slots:
    /// Ends a running scan and releases the device. This object is deleted by the event loop.
    void destroy();

    void startPipe();
    void stopPipe();
    void pausePipe();
    void continuePipe();

    void notificationSlot(uchar id, const QVariant& value);
    void cyclicInventorySlot(const QkivGlobal::TagReadEvent& tag);

signals:
    void heartBeat();
    void signatureChanged();
    void tagTypeChanged(int type);
    void changedState(int state);
    void changedAction(int action);
    void changedStatusRegister(qulonglong statusRegister);
    void changedGpioValues(quint32 levels);
    void changedRssiEnable(bool on, uchar rssiChildCount, const QStringList& rssiChildNames, int rssiChildMin,
                           int rssiChildMax);
    void changedReadFrequencyEnable(bool on);
    void changedReaderName(const QString& name);
    void changedReaderLocation(const QString& location);
    void requestForDelete();
    void lostConnection();
    void notification(uchar id, const QString& idStr, const QVariant& value);

    void inventoryAboutToStart();
    // Without a pipe, these two come only if the reader did start, and a stop or pause is announced
    // whatever it answers. With one, all four follow its display element.
    void inventoryStarted();
    void inventoryContinued();
    void inventoryStoped();
    void inventoryPaused();

    void tagEvent(const TagEvent& event);
    void infoEvent(const InfoEvent& event);
    /// An element of the pipe cannot do its work; the text names the reader and what went wrong.
    void pipeFailed(const QString& text);

private:
    void initInstance();
    void drivePipe(void (Pipe::*step)());
    void stopScanning();

    std::shared_ptr<QkivReaderInterface> m_interface;
    TagEventConverter m_converter;
    std::unique_ptr<Pipe> m_pipe;
};
