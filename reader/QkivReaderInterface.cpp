/*
 * Keeps what is known about one reader and turns changes into signals. The update functions store
 * a value, most of them compare it with the old one, and they pass the signal to notify(), which
 * emits it in the reader's thread. The state has its own path: updateState() stores it at once and
 * queues announceState(), while loseConnection() does both before it returns. Offline is the end
 * of that path, where the device is released and the closing signals follow.
 */
#include "QkivReaderInterface.h"

#include <QMetaMethod>

#include <utility>

using namespace QkivGlobal;

QkivReaderInterface::QkivReaderInterface(DeviceType deviceType, QString deviceName)
    : m_deviceType(deviceType)
    , m_deviceName(std::move(deviceName))
{
    qRegisterMetaType<TagReadEvent>();
    updateIdentity({});
}

QString QkivReaderInterface::name() const
{
    const QMutexLocker locker(&m_textMutex);
    // A location counts only beside a name: "Gate" and "Hall" give "Gate @ Hall", but "Hall"
    // without a name gives the reader id.
    if (m_readerName.isEmpty())
        return m_readerId;
    return m_readerLocation.isEmpty() ? m_readerName : m_readerName + " @ " + m_readerLocation;
}

ReaderType QkivReaderInterface::readerType() const
{
    return readerFamily(readerTypeExact());
}

QString QkivReaderInterface::readerTypeExactString() const
{
    return readerTypeToString(readerTypeExact());
}

ReaderModule QkivReaderInterface::readerModule() const
{
    // The qualifier is needed because this member hides the free function of the same name.
    return QkivGlobal::readerModule(readerTypeExact());
}

QString QkivReaderInterface::readerModuleString() const
{
    return readerModuleToString(readerModule());
}

QString QkivReaderInterface::tagTypeString() const
{
    return tagTypeToString(tagType());
}

QString QkivReaderInterface::hardwareRevisionString() const
{
    return hardwareRevisionToString(hardwareRevision());
}

QString QkivReaderInterface::softwareRevisionString() const
{
    return softwareRevisionToString(softwareRevision());
}

QString QkivReaderInterface::bootloaderRevisionString() const
{
    return bootloaderRevisionToString(bootloaderRevision());
}

QString QkivReaderInterface::currentSystemString() const
{
    return readerSystemToString(currentSystem());
}

quint32 QkivReaderInterface::readerCaps() const
{
    return QkivGlobal::readerCaps(readerTypeExact(), hardwareRevision(), softwareRevision(), currentSystem());
}

QString QkivReaderInterface::currentStateString() const
{
    return handlerStateToString(currentState());
}

HandlerAction QkivReaderInterface::currentAction() const
{
    return isOffline() ? ACTION_OFFLINE : m_action.load();
}

QString QkivReaderInterface::currentActionString() const
{
    return handlerActionToString(currentAction());
}

QStringList QkivReaderInterface::statusRegisterBitDescriptions() const
{
    return statusRegisterToStrings(statusRegister());
}

QString QkivReaderInterface::readerName() const
{
    const QMutexLocker locker(&m_textMutex);
    return m_readerName;
}

QString QkivReaderInterface::readerLocation() const
{
    const QMutexLocker locker(&m_textMutex);
    return m_readerLocation;
}

QString QkivReaderInterface::getNotificationName(uchar) const
{
    return {};
}

void QkivReaderInterface::getApplicationInformation(const QByteArray&, ApplicationInformation&) const {}

void QkivReaderInterface::destroy()
{
    if (std::exchange(m_deletionRequested, true))
        return;
    // A slot of the signals below may drop the manager's reference, so this one holds the object
    // until the function returns.
    const auto alive = keepAlive();
    loseConnection();
    emit requestForDelete();
}

void QkivReaderInterface::updateState(HandlerState state)
{
    HandlerState previous = m_state;
    do {
        // When another thread changes the state first, compare_exchange_weak reloads previous and
        // these tests run again. A plain store could overwrite an offline state set in between and
        // bring the reader back.
        if (previous == state || previous == STATE_OFFLINE)
            return;
    } while (!m_state.compare_exchange_weak(previous, state));
    // announceState() reads the state when it runs, so several changes queued together give one
    // signal for the last, and a change undone in the meantime gives none.
    QMetaObject::invokeMethod(this, &QkivReaderInterface::announceState, Qt::QueuedConnection);
}

void QkivReaderInterface::loseConnection()
{
    m_state = STATE_OFFLINE;
    announceState();
}

void QkivReaderInterface::announceState()
{
    const HandlerState state = m_state;
    // Also stops a queued call that arrives after loseConnection() has already announced the
    // offline state, so releaseDevice() runs once.
    if (std::exchange(m_announcedState, state) == state)
        return;
    const auto alive = keepAlive();
    if (state != STATE_OFFLINE) {
        emit changedState(state);
        return;
    }
    releaseDevice();
    emit changedState(state);
    emit changedAction(ACTION_OFFLINE);
    emit lostConnection();
}

void QkivReaderInterface::updateIdentity(const Identity& identity)
{
    // This comes first because readerModuleString() below derives the module from m_identity.
    m_identity = identity;
    m_serialNumberText = serialNumberToString(identity.serialNumber);
    m_readerId = readerModuleString() + ' ' + m_serialNumberText + " @ " + m_deviceName;
}

void QkivReaderInterface::updateAction(HandlerAction action)
{
    // Storing and comparing are one atomic step, so two threads that report the same new action
    // announce it once. Offline, the action is stored without a signal, as currentAction() then
    // reports ACTION_OFFLINE anyway.
    if (m_action.exchange(action) != action && !isOffline())
        notify(&QkivReaderInterface::changedAction, action);
}

void QkivReaderInterface::updateTagType(TagType type)
{
    if (m_tagType.exchange(type) != type)
        notify(&QkivReaderInterface::tagTypeChanged, type);
}

void QkivReaderInterface::updateStatusRegister(quint64 statusRegister)
{
    if (m_statusRegister.exchange(statusRegister) != statusRegister)
        notify(&QkivReaderInterface::changedStatusRegister, statusRegister);
}

void QkivReaderInterface::updateGpioValues(quint32 levels)
{
    if (m_gpioValues.exchange(levels) != levels)
        notify(&QkivReaderInterface::changedGpioValues, levels);
}

void QkivReaderInterface::updateReaderName(const QString& name)
{
    QMutexLocker locker(&m_textMutex);
    m_readerName = name;
    // In the reader's thread notify() runs the slots at once, and one that calls name() would
    // deadlock on this non-recursive mutex if it were still held.
    locker.unlock();
    notify(&QkivReaderInterface::changedReaderName, name);
}

void QkivReaderInterface::updateReaderLocation(const QString& location)
{
    QMutexLocker locker(&m_textMutex);
    m_readerLocation = location;
    locker.unlock();
    notify(&QkivReaderInterface::changedReaderLocation, location);
}

void QkivReaderInterface::announceRssiEnabled(bool on)
{
    QStringList names;
    QStringList units;
    QList<qint32> minima;
    QList<qint32> maxima;
    getRSSIChannels(names, minima, maxima, units);
    // The signal carries the range of the first channel only; value(0) yields 0 for a reader
    // without channels.
    notify(&QkivReaderInterface::changedRssiEnable, on, static_cast<uchar>(names.size()), names, minima.value(0),
           maxima.value(0));
}

// Emits directly and not through notify(), so it has to be called in the reader's thread.
void QkivReaderInterface::announceRead(const TagReadEvent& read)
{
    static const QMetaMethod exclusive = QMetaMethod::fromSignal(&QkivReaderInterface::exclusive_cyclicInventory);
    if (isSignalConnected(exclusive))
        emit exclusive_cyclicInventory(read);
    else
        emit cyclicInventory(read);
}
