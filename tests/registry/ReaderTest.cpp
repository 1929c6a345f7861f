#include "Reader.h"

#include "Application.h"
#include "QkivReaderManager.h"
#include "SimulatedReader.h"
#include "TestRunner.h"

using namespace Sim;

namespace {

/// A registry, and the owner of its readers in place of the tree.
struct Registry
{
    Registry()
    {
        QObject::connect(&application, &Application::readerAttached, &owner, [this](Reader* reader) {
            reader->setParent(&owner);
            latest = reader;
        });
    }

    Reader* attach(const SimulatedReader& device)
    {
        if (manager.addTcpReader(device.address()) != QkivReaderManager::ADD_OK)
            qFatal("The simulated reader did not attach");
        return latest;
    }

    QkivReaderManager manager;
    Application application{&manager};
    QObject owner;
    Reader* latest = nullptr;
};

TagEvent convert(Reader* reader, const QkivGlobal::TagReadEvent& read)
{
    const QSignalSpy events(reader, &Reader::tagEvent);
    emit reader->readerInterface()->cyclicInventory(read);
    return events.value(0).value(0).value<TagEvent>();
}

} // namespace

class ReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void aScanYieldsEventsOfThisReader()
    {
        SimulatedReader device(passiveReader().withSerialNumber(7).withName("Dock", "Hall").withTag(plainTag()));
        Registry registry;
        Reader* reader = registry.attach(device);
        QSignalSpy events(reader, &Reader::tagEvent);

        reader->startPipe();
        QTRY_VERIFY(!events.isEmpty());
        reader->stopPipe();

        const auto event = events[0][0].value<TagEvent>();
        QCOMPARE(QStringList({event.readerId(), event.readerName(), event.readerLocation(), event.tagType()}),
                 QStringList({"00-00-00-07", "Dock", "Hall", "Gen2"}));
        QCOMPARE(event.tagId(), plainTag().idText());
        QCOMPARE(event.visualTagId(), "urn:epc:id:sgtin:0614141.812345.6789");
        QVERIFY(!device.isScanning());
    }

    void everyFieldOfAReadBecomesARecord()
    {
        SimulatedReader device;
        Registry registry;
        Reader* reader = registry.attach(device);
        QVERIFY(convert(reader, {}).getInformations().isEmpty());

        // The identity, then each field after its flag, in the order of the structure.
        const TagEvent event =
            convert(reader, {"AB", "\xAB", true, 2,        true, "\x39\xC8\x03", true, 865700, true,     3,     4,
                             "me", true,   9,    "Button", true, "ha",           true, 5,      "Moving", true,  80,
                             true, "pc",   true, "rn",     true, "br",           true, 6,      true,     "\x01"});

        QCOMPARE(event.getInformations().size(), 13);
        QCOMPARE(event.visualTagId(), "invalid");
        const auto* memory = event.find<MEMORY_Information>();
        QCOMPARE(std::tuple(memory->memBankName(), memory->memAddr()), std::tuple(QString("3"), 4U));
        QCOMPARE(memory->memData() + event.find<HANDLE_Information>()->handle() + event.find<PC_Information>()->pc() +
                     event.find<RN16_Information>()->rn16() + event.find<NXP_BRANDID_Information>()->brandId(),
                 "mehapcrnbr");
        QCOMPARE(QList<uint>(
                     {event.find<ANTENNA_Information>()->antennaId(), event.find<FREQUENCY_Information>()->frequency(),
                      event.find<TRIGGER_Information>()->triggerId(), event.find<STATE_Information>()->state(),
                      event.find<BATTERY_Information>()->battery(), event.find<MESSAGEID_Information>()->messageId()}),
                 QList<uint>({2, 865700, 9, 5, 80, 6}));
        QCOMPARE(event.find<GENERIC_Information>()->value(), "01");
    }

    void rssiFollowsTheChannelsOfTheReader_data()
    {
        QTest::addColumn<bool>("passive");
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("unsigned range") << true << QByteArray("39c803") << QList<int>{57, 200, 3};
        QTest::newRow("negative range") << false << QByteArray("32b5") << QList<int>{50, -75};
        QTest::newRow("a byte short") << true << QByteArray("39c8") << QList<int>{};
    }

    void rssiFollowsTheChannelsOfTheReader()
    {
        QFETCH(bool, passive);
        QFETCH(QByteArray, hex);
        SimulatedReader device(passive ? passiveReader() : activeReader());
        Registry registry;
        QkivGlobal::TagReadEvent read;
        read.tagId = "AB";
        read.hasRSSI = true;
        read.rssi = QByteArray::fromHex(hex);

        const TagEvent event = convert(registry.attach(device), read);
        QList<int> values;
        if (const auto* rssi = event.find<RSSI_Information>()) {
            values << rssi->percent();
            for (const RSSI_Information::CHANNEL& channel : rssi->getChannels())
                values << channel.value;
        }
        QTEST(values, "values");
        QCOMPARE(event.visualTagId(), passive ? "invalid" : "AB");
    }

    void aRefusedStartIsNotAnnounced()
    {
        SimulatedReader device;
        Registry registry;
        Reader* reader = registry.attach(device);
        QSignalSpy started(reader, &Reader::inventoryStarted);
        QSignalSpy continued(reader, &Reader::inventoryContinued);

        device.refuse(Kiv::Command::StartInventory);
        reader->startPipe();
        reader->continuePipe();
        QCOMPARE(started.size() + continued.size(), 0);

        device.clearFaults();
        reader->startPipe();
        reader->pausePipe();
        QVERIFY(!device.isScanning());
        reader->continuePipe();
        QVERIFY(device.isScanning());
        QCOMPARE(QList({started.size(), continued.size()}), QList({1, 1}));
    }

    void anAttachIsRegisteredAndAsksForTheUpdateCheck()
    {
        SimulatedReader second(passiveReader().withSerialNumber(2));
        SimulatedReader first(passiveReader().withSerialNumber(1));
        Registry registry;
        QList<QVariantList> jobs;
        connect(&registry.application, &Application::appendGlobalJob, this,
                [&jobs](JobType type, const QVariantList& params) { jobs << QVariantList{int(type)} + params; });

        const QString secondId = registry.attach(second)->readerId();
        QCOMPARE(jobs,
                 QList<QVariantList>({{int(WaitForSpecifiedTime), 1500U}, {int(CheckReaderForUpdates), secondId}}));
        const QString firstId = registry.attach(first)->readerId();
        QCOMPARE(registry.application.readerList(), QStringList({firstId, secondId}));
    }

    void aReplacedReaderCanStillBeAskedAndRemoved()
    {
        SimulatedReader device(passiveReader().withName("Dock"));
        Registry registry;
        QSignalSpy lost(&registry.application, &Application::readerLost);
        const QPointer<Reader> old = registry.attach(device);
        const QString readerId = old->readerId();

        device.reboot();
        QTRY_COMPARE(lost.size(), 1);
        QVERIFY(registry.application.readerList().isEmpty());
        Reader* current = registry.attach(device);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(old->name(), "Dock");
        QCOMPARE(old->currentState(), QkivGlobal::STATE_OFFLINE);
        QCOMPARE(old->readSettings(), QkivGlobal::RES_DEVICE_REMOVED);
        const QPointer<QObject> oldInterface = old->readerInterface();
        old->destroy();
        QTRY_VERIFY(!old && !oldInterface);
        QCOMPARE(lost.size(), 1);
        QCOMPARE(registry.application.reader(readerId), current);
        QCOMPARE(registry.manager.readerInterface(readerId), current->readerInterface());
    }

    void aRemovedReaderStopsTransmittingAndIsReleased()
    {
        SimulatedReader device;
        Registry registry;
        QSignalSpy lost(&registry.application, &Application::readerLost);
        Reader* reader = registry.attach(device);
        reader->startPipe();

        reader->destroy();

        QCOMPARE(device.count(Kiv::Command::StopInventory), 1);
        QCOMPARE(lost.size(), 1);
        QTRY_COMPARE(device.hostCount(), 0);
    }
};

VESMIRA_TEST(ReaderTest)
#include "ReaderTest.moc"
