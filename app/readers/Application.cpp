#include "Application.h"

#include "Jobs.h"
#include "QkivReaderManager.h"
#include "Reader.h"

#include <algorithm>

namespace {

constexpr uint UpdateCheckDelayMs = 1500;

} // namespace

Application::Application(QkivReaderManager* manager, QObject* parent)
    : QObject(parent)
    , QkivTraceModule("Application")
    , m_manager(manager)
{
    connect(manager, &QkivReaderManager::gotReader, this, &Application::readerAttachedSlot);
}

void Application::readerAttachedSlot(QkivReaderInterface* readerInterface)
{
    auto* reader = new Reader(readerInterface);
    const QString readerId = reader->readerId();
    m_readers.insert(readerId, reader);

    // Connected first: the receivers below talk to the reader, and it may be lost meanwhile.
    connect(reader, &Reader::lostConnection, this, &Application::readerLostConnectionSlot);
    connect(reader, &Reader::requestForDelete, this, &Application::readerDeleteRequestSlot);
    emit readerAttached(reader);

    Jobs::request(this, Jobs::waitForSpecifiedTime(UpdateCheckDelayMs));
    Jobs::request(this, Jobs::checkReaderForUpdates(readerId));
}

void Application::readerLostConnectionSlot()
{
    trc(1, "Lost connection to reader");
    forget(sender());
}

void Application::readerDeleteRequestSlot()
{
    trc(1, "Reader requests to be deleted");
    forget(sender());
}

/// By object, not by id: the id may belong to a newly attached reader by now.
void Application::forget(const QObject* reader)
{
    const auto entry = std::find(m_readers.begin(), m_readers.end(), reader);
    if (entry == m_readers.end())
        return;
    m_readers.erase(entry);
    emit readerLost();
}
