#include "ReaderRun.h"

#include "ReaderLossNotice.h"

#include <utility>

void ReaderRun::begin(QkivReaderInterface* reader)
{
    end();
    m_reader = reader;
    m_readerId = reader ? reader->readerId() : QString();
    m_readerName = reader ? reader->name() : QString();
    m_active = true;
    m_lost = false;
    connectReader(&QkivReaderInterface::lostConnection, this, &ReaderRun::noteLoss);
    connectReader(&QkivReaderInterface::requestForDelete, this, &ReaderRun::noteLoss);
    connectReader(&QObject::destroyed, this, &ReaderRun::noteLoss);
}

void ReaderRun::end()
{
    if (!std::exchange(m_active, false))
        return;
    emit ending();
    for (const QMetaObject::Connection& connection : std::exchange(m_connections, {}))
        disconnect(connection);
    m_reader.clear();
}

void ReaderRun::endAndDestroyReader()
{
    const QPointer<QkivReaderInterface> reader = m_reader;
    end();
    if (reader)
        reader->destroy();
}

int ReaderRun::exec(QDialog* dialog, QDialog::DialogCode resultOnLoss)
{
    int result = QDialog::Rejected;
    if (m_active && !isLost()) {
        keepForRun(connect(this, &ReaderRun::lost, dialog, [this, dialog, resultOnLoss] {
            if (!dialog->isVisible())
                return;
            tellClosing(dialog);
            dialog->done(resultOnLoss);
        }));
        const QPointer<ReaderRun> self = this;
        result = dialog->QDialog::exec();
        if (!self)
            return result;
    }
    end();
    return result;
}

QString ReaderRun::readerName() const
{
    if (m_reader)
        m_readerName = m_reader->name();
    return m_readerName;
}

void ReaderRun::tellClosing(const QWidget* window) const
{
    ReaderLossNotice::ended(m_readerId, readerName(), window->windowTitle());
}

bool ReaderRun::isLost() const
{
    return m_lost || !m_reader || m_reader->currentState() == QkivGlobal::STATE_OFFLINE;
}

void ReaderRun::noteLoss()
{
    if (!std::exchange(m_lost, true) && m_active)
        emit lost();
}
