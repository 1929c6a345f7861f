/*
 * Attaches a simulated reader to a manager, either the caller's or an isolated one of its own, and
 * keeps the interface that the manager announces. The constructor throws if attaching fails.
 */
#include "Bench.h"

#include <QSignalSpy>

#include <stdexcept>

namespace {
constexpr int LossTimeOutMs = 10000;
}

Bench::Bench(const Sim::ReaderSpec& spec)
    : Bench(spec, nullptr)
{
}

Bench::Bench(const Sim::ReaderSpec& spec, QkivReaderManager& manager)
    : Bench(spec, &manager)
{
}

Bench::Bench(const Sim::ReaderSpec& spec, QkivReaderManager* manager)
    : m_device(spec)
    , m_deviceType(spec.link.kind == Sim::LinkSpec::Kind::Tcp ? QkivGlobal::DEVICE_TCP : QkivGlobal::DEVICE_SERIAL)
    , m_ownManager(manager ? nullptr : std::make_unique<IsolatedReaderManager>())
    , m_manager(manager ? *manager : m_ownManager->manager)
{
    if (const int result = attach(); result != QkivReaderManager::ADD_OK)
        throw std::runtime_error("attaching the simulated reader gave " + std::to_string(result));
    // Drops the traffic of attaching, so the log starts with what the test does.
    m_device.clearLog();
}

QkivReaderManager::AddResult Bench::attach()
{
    // Its end cuts the connection, so readers announced later do not replace m_reader.
    const QObject duringThisCall;
    QObject::connect(&m_manager, &QkivReaderManager::gotReader, &duringThisCall,
                     [this](QkivReaderInterface* reader) { m_reader = reader; });
    return m_manager.addReader(m_deviceType, m_device.address());
}

bool Bench::unplug()
{
    QSignalSpy lost(m_reader, &QkivReaderInterface::lostConnection);
    m_device.dropLink();
    // Runs the event loop while waiting; false if no loss is reported within ten seconds.
    return lost.wait(LossTimeOutMs);
}
