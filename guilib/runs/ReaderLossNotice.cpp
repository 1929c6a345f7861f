#include "ReaderLossNotice.h"

#include "PlainMessageBox.h"

#include <QTimer>

ReaderLossNotice* ReaderLossNotice::s_instance = nullptr;

ReaderLossNotice::ReaderLossNotice(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    s_instance = this;
}

ReaderLossNotice::~ReaderLossNotice()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void ReaderLossNotice::ended(const QString& readerId, const QString& readerName, const QString& what)
{
    if (s_instance)
        s_instance->add(readerId, readerName, what);
}

void ReaderLossNotice::readerAttached(const QString& readerId)
{
    m_told.remove(readerId);
}

void ReaderLossNotice::add(const QString& readerId, const QString& readerName, const QString& what)
{
    if (m_told.contains(readerId))
        return;
    Loss& loss = m_pending[readerId];
    loss.readerName = readerName;
    if (!what.isEmpty() && !loss.ended.contains(what))
        loss.ended << what;
    if (!std::exchange(m_scheduled, true))
        QTimer::singleShot(0, this, &ReaderLossNotice::tell);
}

void ReaderLossNotice::tell()
{
    m_scheduled = false;
    const QMap<QString, Loss> losses = std::exchange(m_pending, {});
    // All before the first box, whose event loop may notice any of these losses again.
    for (auto loss = losses.cbegin(); loss != losses.cend(); ++loss)
        m_told.insert(loss.key());
    for (auto loss = losses.cbegin(); loss != losses.cend(); ++loss) {
        const QPointer<ReaderLossNotice> self = this;
        PlainMessageBox::warning(m_window, tr("Reader Lost"),
                                 tr("The connection to the reader %1 was lost.\nEnded with it: %2.")
                                     .arg(loss->readerName, loss->ended.join(", ")));
        if (!self)
            return;
    }
}
