#pragma once

#include "IsolatedReaderManager.h"
#include "QkivGen2Tag.h"
#include "QkivKivTeskReader.h"
#include "QkivKivVornReader.h"
#include "SimulatedReader.h"

#include <QPointer>

/// A simulated reader, attached through a real reader manager: device() is the far end, reader()
/// the object that the program works with. The device's log starts empty.
///
///     Bench bench(Sim::passiveReader().withTag(Sim::plainTag()));
///     bench.tag()->lockTag(...);
///     QVERIFY(bench.device().tag().isLocked(Sim::Bank::User));
class Bench
{
public:
    /// Throws when the reader cannot be attached.
    explicit Bench(const Sim::ReaderSpec& spec = Sim::passiveReader());
    /// Uses a manager that outlives the bench, such as the program's or that of another bench.
    Bench(const Sim::ReaderSpec& spec, QkivReaderManager& manager);

    Sim::SimulatedReader& device() { return m_device; }
    QkivReaderManager& manager() { return m_manager; }

    /// Null once the object is deleted, or when it is of another class.
    template <typename Reader = QkivKivReader>
    Reader* reader() const
    {
        return qobject_cast<Reader*>(m_reader.data());
    }
    QkivKivVornReader* passive() const { return reader<QkivKivVornReader>(); }
    QkivKivTeskReader* active() const { return reader<QkivKivTeskReader>(); }

    QString tagId(int index = 0) const { return m_device.tag(index).idText(); }
    /// A new object, owned by the bench, for one of a passive device's tags.
    template <typename Tag = QkivGen2Tag>
    Tag* tag(int index = 0)
    {
        return new Tag(tagId(index), passive(), &m_tagOwner);
    }

    /// Opens the device again, as after a restart; on success reader() is the new object.
    QkivReaderManager::AddResult attach();
    /// Drops the link and runs the event loop until the reader has announced its loss.
    [[nodiscard]] bool unplug();

private:
    Bench(const Sim::ReaderSpec& spec, QkivReaderManager* manager);

    Sim::SimulatedReader m_device;
    QkivGlobal::DeviceType m_deviceType;
    std::unique_ptr<IsolatedReaderManager> m_ownManager;
    QkivReaderManager& m_manager;
    QPointer<QkivReaderInterface> m_reader;
    QObject m_tagOwner;
};
