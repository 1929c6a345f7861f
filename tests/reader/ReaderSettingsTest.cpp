/*
 * Checks that settings reach the device in the right byte form and come back unchanged. A table of
 * getter and setter pairs drives one test for all the parameters, which also feeds the getters
 * answers of the wrong size. The other tests cover radio settings, pins, names, the signals that a
 * change sets off and the measuring requests of different firmware revisions. Results are compared
 * with the state and the command log of the simulated device, so an error made alike in setter and
 * getter would still show.
 */
#include "Bench.h"
#include "TestRunner.h"

using namespace QkivGlobal;
using namespace Sim;
using Reader = QkivReaderInterface;
using Vorn = QkivKivVornReader;
using Tesk = QkivKivTeskReader;

namespace {

/// A getter and a setter, with values and the bytes that they make.
struct Setting
{
    // Chooses the kind of simulated reader that the row needs.
    bool active = false;
    quint16 address = 0;
    // The exact value bytes expected on the wire, without the parameter address.
    QByteArray bytes;
    // The type of the reader class and of its values is hidden in these functions, so that rows
    // with different signatures fit into one table column.
    std::function<Result(Bench&)> write;
    /// Also tells whether the outputs hold the values, or are all still zero.
    std::function<Result(Bench&, bool& matches, bool& untouched)> read;
};

// The field types come from the reference parameters of the getter alone. std::decay_t keeps the
// values out of the deduction, so a plain 3 is converted to the field's type, and a wrong number
// of values does not compile. The setter has its own type because it may take its arguments in
// another way.
template <typename Class, typename... Fields, typename Setter>
void addSetting(quint16 address, const char* bytes, Result (Class::*get)(Fields&...), Setter set,
                std::decay_t<Fields>... values)
{
    constexpr bool active = std::is_same_v<Class, Tesk>;
    Setting setting{active, address, hexBytes(bytes), {}, {}};
    // Captures by copy, because the functions run long after addSetting has returned.
    setting.write = [=](Bench& bench) { return (bench.reader<Class>()->*set)(values...); };
    setting.read = [=](Bench& bench, bool& matches, bool& untouched) {
        // The tuple starts with zeros and empty containers. Each call gets a fresh one, so what an
        // earlier read left behind cannot hide a mistake.
        std::tuple<Fields...> fields;
        // Unpacks the tuple into the getter's output parameters, so the getter writes straight
        // into the fields.
        const Result result = std::apply([&](auto&... out) { return (bench.reader<Class>()->*get)(out...); }, fields);
        matches = fields == std::tuple(values...);
        // Tells a getter that failed cleanly from one that had already written some of its
        // outputs. For 0x0001 an untouched result is false and 0.
        untouched = fields == std::tuple<Fields...>();
        return result;
    };
    // The address makes the row name unique, as in "passive 002a".
    QTest::addRow("%s %04x", active ? "active" : "passive", address) << setting;
}

} // namespace

// Must stand outside the unnamed namespace and before the column that uses the type.
Q_DECLARE_METATYPE(Setting)

class ReaderSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void writesAndReadsAParameter_data()
    {
        QTest::addColumn<Setting>("setting");
        addSetting(0x0000, "03", &Vorn::inventoryMode, &Vorn::setInventoryMode, 3);
        // Numbers travel with the high byte first: 01 is the flag, 1234 the 16-bit count.
        addSetting(0x0001, "01 1234", &Vorn::powerSafe, &Vorn::setPowerSafe, true, 0x1234);
        addSetting(0x0002, "01", &Vorn::rssiEnabled, &Vorn::setRssiEnabled, true);
        addSetting(0x0003, "02", &Vorn::tagIdHandler, &Vorn::setTagIdHandler, 2);
        addSetting(0x0005, "01", &Vorn::readFrequencyEnabled, &Vorn::setReadFrequencyEnabled, true);
        // The arguments follow each other in order: 01, 03, 0102 and 08, then the text "pass" as
        // 70617373 with no length of its own.
        addSetting(0x0006, "01 03 0102 08 70617373", &Vorn::postDetectReadParams, &Vorn::setPostDetectReadParams, true,
                   3, 0x0102, 8, "pass");
        addSetting(0x0007, "0102", &Vorn::powerSafeCount, &Vorn::setPowerSafeCount, 0x0102);
        addSetting(0x0020, "06", &Vorn::linkFrequency, &Vorn::setLinkFrequency, 6);
        addSetting(0x0021, "03", &Vorn::coding, &Vorn::setCoding, 3);
        addSetting(0x0022, "50", &Vorn::modulationDepth, &Vorn::setModulationDepth, 80);
        addSetting(0x0023, "0C", &Vorn::epcSize, &Vorn::setEpcSize, 12);
        addSetting(0x0024, "01", &Vorn::sendHandle, &Vorn::setSendHandle, true);
        addSetting(0x0025, "01", &Vorn::sendPC, &Vorn::setSendPC, true);
        addSetting(0x0026, "05 01 09", &Vorn::q, &Vorn::setQ, 5, 1, 9);
        addSetting(0x0027, "01", &Vorn::qMethod, &Vorn::setQMethod, 1);
        addSetting(0x0028, "03", &Vorn::session, &Vorn::setSession, 3);
        addSetting(0x0029, "07", &Vorn::inventoryRounds, &Vorn::setInventoryRounds, 7);
        // The second number takes four bytes, so 0x10020 becomes 00010020. The 9 goes with two
        // mask bytes, which fits a count of bits rounded up to whole bytes.
        addSetting(0x002A, "01 00010020 09 6162", &Vorn::selectionMask1, &Vorn::setSelectionMask1, 1, 0x10020, 9, "ab");
        addSetting(0x002B, "02 00000008 00", &Vorn::selectionMask2, &Vorn::setSelectionMask2, 2, 8, 0, "");
        addSetting(0x002D, "01", &Vorn::longPreamble, &Vorn::setLongPreamble, true);
        addSetting(0x002E, "01", &Vorn::sendRN16, &Vorn::setSendRN16, true);
        addSetting(0x002F, "01", &Vorn::queryNxpBrandID, &Vorn::setQueryNxpBrandID, true);
        addSetting(0xFF01, "04", &Vorn::minimumAttenuation, &Vorn::setMinimumAttenuation, 4);
        // A signed value in three bytes: 0x1000000 - 100 = 0xFFFF9C. The getter must extend the
        // sign, or it would return 16777116.
        addSetting(0xFF02, "FFFF9C", &Vorn::frequencyOffset, &Vorn::setFrequencyOffset, -100);
        addSetting(0xFF03, "02", &Vorn::defaultFrequencyListIndex, &Vorn::setDefaultFrequencyListIndex, 2);
        addSetting(0xFF04, "F1020304", &Vorn::defaultModulatorSettings, &Vorn::setDefaultModulatorSettings, 0xF1020304);
        addSetting(0xFF05, "04", &Vorn::maxAntennaCount, &Vorn::setAntennaCount, 4);
        // The last value is signed and has two bytes: 0x10000 - 1000 = 0xFC18.
        addSetting(0xFF06, "01 02 FC18", &Vorn::autoReflectedPowerMeasurementData,
                   &Vorn::setAutoReflectedPowerMeasurementData, 1, 2, -1000);
        // From here on the rows use the other reader class, which makes addSetting mark them as
        // active.
        addSetting(0x0030, "0102", &Tesk::difsIntervall, &Tesk::setDifsIntervall, 0x0102);
        addSetting(0x0031, "0103", &Tesk::sifsIntervall, &Tesk::setSifsIntervall, 0x0103);
        addSetting(0x0032, "0104", &Tesk::maxBackoffIntervall, &Tesk::setMaxBackoffIntervall, 0x0104);
        addSetting(0x0033, "0105", &Tesk::maxTxRetries, &Tesk::setMaxTxRetries, 0x0105);
        addSetting(0x0034, "7F", &Tesk::devAddr, &Tesk::setDevAddr, 0x7F);
    }

    void writesAndReadsAParameter()
    {
        QFETCH(Setting, setting);
        Bench bench(setting.active ? activeReader() : passiveReader());
        bool matches = false;
        bool untouched = false;
        QCOMPARE(setting.write(bench), RES_OK);
        // Compares the whole list of writes, so a second write of the same value would fail as
        // well.
        QCOMPARE(bench.device().parameterWrites(setting.address), {setting.bytes});
        QCOMPARE(setting.read(bench, matches, untouched), RES_OK);
        QVERIFY(matches);

        // Tries an empty answer, one byte too few and one too many. A getter must check the size
        // before it touches its outputs, and a surplus byte is as wrong as a missing one.
        for (const QByteArray& wrongSize : {QByteArray(), setting.bytes.chopped(1), QByteArray(setting.bytes + 'x')}) {
            bench.device().answerParameter(setting.address, wrongSize);
            QCOMPARE(setting.read(bench, matches, untouched), RES_ERROR);
            QVERIFY(untouched);
        }
    }

    void setsAndGetsTheRadio()
    {
        Bench bench(passiveReader().withAntennas(4));
        QkivKivReader* reader = bench.reader();
        // The order 3 before 1 must survive the round trip, and 70000 does not fit into 16 bits.
        const Reader::AntennaSequence sequence = {{3, 70000}, {1, 20}};
        short sensitivity = 0;
        QCOMPARE(reader->setAttenuation(7), RES_OK);
        // The setter reports the sensitivity that was really set, which may differ from the -60
        // asked for. The checks below therefore use the reported value.
        QCOMPARE(reader->setSensitivity(-60, sensitivity), RES_OK);
        QCOMPARE(reader->setFrequency(1, {865700, 866900}), RES_OK);
        QCOMPARE(reader->setLbtParams(1, 2, 3, -40), RES_OK);
        QCOMPARE(reader->setAntennaSequence(sequence), RES_OK);
        QCOMPARE(reader->setWorkingAntenna(3), RES_OK);
        QCOMPARE(reader->switchCommBaudrate(57600), RES_OK);
        QCOMPARE(reader->switchCommInterface(3), RES_OK);
        QCOMPARE(reader->deactivateNotification(Kiv::Notification::ReflectedPowerError), RES_OK);

        const DeviceSettings settings = bench.device().settings();
        QCOMPARE(settings.hostInterface, 3);
        QVERIFY(!bench.device().isNotificationActive(Kiv::Notification::ReflectedPowerError));
        QCOMPARE(settings.sensitivity, sensitivity);
        QCOMPARE(settings.listenBeforeTalk.maxAllocationTime, 3);
        QCOMPARE(settings.listenBeforeTalk.threshold, -40);
        QCOMPARE(settings.baudRate, 57600u);
        QCOMPARE(bench.device().workingAntenna(), 3);

        ushort attenuation = 0;
        uchar mode = 0;
        uchar maxCount = 0;
        // The lists start with junk entries, so a getter that appends instead of replacing is
        // found out.
        QList<uint> frequencies = {1};
        Reader::AntennaSequence answeredSequence = {{9, 9}};
        QCOMPARE(reader->getCurrentAttenuation(attenuation), RES_OK);
        QCOMPARE(reader->getFrequency(mode, maxCount, frequencies), RES_OK);
        QCOMPARE(reader->getAntennaSequence(answeredSequence), RES_OK);
        QCOMPARE(attenuation, 7);
        QCOMPARE(mode, 1);
        QCOMPARE(frequencies, (QList<uint>{865700, 866900}));
        QCOMPARE(answeredSequence, sequence);

        short best = 0;
        short worst = 0;
        short current = 0;
        ushort listen = 0;
        ushort idle = 0;
        ushort allocation = 0;
        short threshold = 0;
        QCOMPARE(reader->getSensitivity(best, worst, current), RES_OK);
        QCOMPARE(reader->getLbtParams(listen, idle, allocation, threshold), RES_OK);
        QCOMPARE(current, sensitivity);
        // Sensitivities are negative levels, so the better one is the smaller number.
        QVERIFY(best < worst);
        QCOMPARE((QList<int>{listen, idle, allocation, threshold}), (QList<int>{1, 2, 3, -40}));

        // From here on the answers are cut short. The getters must fail and leave the lists with
        // the values read before.
        bench.device().addFault(CommandFault::onEveryCommand().answerShort());
        QCOMPARE(reader->getCurrentAttenuation(attenuation), RES_ERROR);
        QCOMPARE(reader->getFrequency(mode, maxCount, frequencies), RES_ERROR);
        QCOMPARE(reader->getAntennaSequence(answeredSequence), RES_ERROR);
        QCOMPARE(frequencies.last(), 866900u);
        QCOMPARE(answeredSequence, sequence);
    }

    void drivesThePins()
    {
        // One bit per pin: all four exist, 0 to 2 can be outputs, 2 and 3 can be inputs, so pin 2
        // can be either.
        Bench bench(passiveReader().withGpio(0b1111, 0b0111, 0b1100));
        QkivKivReader* reader = bench.reader();
        quint32 pins = 0;
        quint32 outputs = 0;
        quint32 inputs = 0;
        QCOMPARE(reader->getGPIOCaps(pins, outputs, inputs), RES_OK);
        QCOMPARE((QList<quint32>{pins, outputs, inputs}), (QList<quint32>{0b1111, 0b0111, 0b1100}));
        QCOMPARE(reader->setGPIODirection(0b0011), RES_OK);
        // Setting and clearing touch just the pins in their mask: 0011 is set, 0001 is cleared,
        // and 0010 remains.
        QCOMPARE(reader->setGPIO(0b0011), RES_OK);
        QCOMPARE(reader->clearGPIO(0b0001), RES_OK);
        QCOMPARE(reader->getGPIO(pins), RES_OK);
        QCOMPARE(pins, 0b0010u);
    }

    void sendsNothingNeedlessOrUnfitForTheWire()
    {
        Bench bench;
        Reader* reader = bench.reader();
        Reader::AntennaSequence sequence = {{9, 9}};
        // The sequence is already known from attaching, so it is answered without asking the
        // device. It replaces the junk entry with the one antenna of the default reader.
        QCOMPARE(reader->getAntennaSequence(sequence), RES_OK);
        // Setting what is already set succeeds without a command, and so does choosing the antenna
        // that is in use.
        QCOMPARE(reader->setAntennaSequence(sequence), RES_OK);
        QCOMPARE(reader->setWorkingAntenna(1), RES_OK);
        QCOMPARE(sequence.size(), 1);

        // A frequency has three bytes on the wire, so 0x1000000 is the first value that does not
        // fit.
        QCOMPARE(reader->setFrequency(0, {0x1000000}), RES_ERROR);
        // The length must fit into one byte, so 255 bytes are the limit.
        QCOMPARE(reader->setParam(0, QByteArray(256, 'x')), RES_ERROR);
        // The limit counts encoded bytes and not characters: 128 times two bytes for ü makes 256.
        QCOMPARE(reader->setReaderName(QString(128, u'ü')), RES_ERROR);
        QCOMPARE(bench.device().commands(), {});
    }

    void keepsOnlyANameThatTheReaderTook()
    {
        Bench bench;
        Reader* reader = bench.reader();
        QSignalSpy names(reader, &Reader::changedReaderName);
        QCOMPARE(reader->setReaderLocation("Dock"), RES_OK);
        // A location without a name is not enough, so the id still serves as the name.
        QCOMPARE(reader->name(), reader->readerId());
        QCOMPARE(reader->setReaderName("Tür"), RES_OK);
        bench.device().refuse(Command::SetName);
        QCOMPARE(reader->setReaderName("Gate"), RES_ERROR);

        QCOMPARE(reader->name(), "Tür @ Dock");
        QCOMPARE(bench.device().identity().name, "Tür");
        // Neither the location nor the refused name changes what is shown, so there is one signal,
        // for "Tür".
        QCOMPARE(names.size(), 1);
    }

    void announcesWhatTheSettingsChange()
    {
        Bench bench;
        Vorn* reader = bench.passive();
        QSignalSpy tagTypes(reader, &Reader::tagTypeChanged);
        QSignalSpy rssi(reader, &Reader::changedRssiEnable);
        QSignalSpy signatures(reader, &Reader::signatureChanged);
        QVERIFY(bench.device().isNotificationActive(Kiv::Notification::ReflectedPowerError));

        QCOMPARE(reader->setAntennaCount(2), RES_OK);
        QCOMPARE(reader->antennaCount(), 2);
        // This mode leaves the tag type as it is, so it causes no signal. The first tag type
        // signal belongs to the next call.
        QCOMPARE(reader->setInventoryMode(1), RES_OK);
        QCOMPARE(reader->setInventoryMode(Kiv::NxpReadProtectedInventory), RES_OK);
        QCOMPARE(reader->restoreFactorySettings(), RES_OK);
        // The heartbeat must be running after the reset to factory settings, or the reader would
        // soon be taken for lost.
        QCOMPARE(bench.device().heartbeatMs(), 1000);
        QCOMPARE(reader->readSettings(), RES_OK);

        // The second signal shows that the reader follows the device back to the normal tag type
        // after the reset.
        QCOMPARE(tagTypes, (QList<QVariantList>{{TAG_GEN2_NXP_READ_PROTECTED}, {TAG_GEN2}}));
        QCOMPARE(signatures.size(), 1);
        QCOMPARE(rssi.size(), 1);
        QCOMPARE(rssi[0][2].toStringList(), (QStringList{"Channel Q", "Channel I"}));
    }

    void measuresAsTheFirmwareCan_data()
    {
        QTest::addColumn<quint32>("revision");
        QTest::addColumn<QByteArrayList>("requests");
        // Old firmware measures through parameters: one is written with a count of 03 and the
        // frequency, then another is read. 866300 is 0x0D37FC.
        QTest::newRow("parameters") << 0x0106u << QByteArrayList{hexBytes("0010 03 0D37FC"), hexBytes("0011")};
        // The top bit marks a test build and must not count as part of the version. Taken as a
        // plain number, 0x8107 would be above 0x0108 and the time would be sent too.
        QTest::newRow("without time, test build") << 0x8107u << QByteArrayList{hexBytes("02 0D37FC")};
        // From this revision on the time follows the frequency: 20 is 0x0014.
        QTest::newRow("with time") << 0x0108u << QByteArrayList{hexBytes("02 0D37FC 0014")};
    }

    void measuresAsTheFirmwareCan()
    {
        QFETCH(quint32, revision);
        Bench bench(passiveReader().withSoftwareRevision(revision));
        // Answers are prepared for both ways of measuring, so the requests alone show which way
        // was taken.
        bench.device().answerAlways(Command::Analyze, hexBytes("05 06 B5"));
        bench.device().answerAlways(Command::SetParameter, Status::Ok);
        bench.device().answerParameter(Kiv::VornParameter::TestRssi, hexBytes("05 06 B5"));
        uchar q = 0;
        uchar i = 0;
        char dBm = 0;
        QCOMPARE(bench.passive()->measureRSSILevels(866300, 20, q, i, dBm), RES_OK);
        // B5 is 181, or 181 - 256 = -75 as a signed byte. The cast is needed because plain char is
        // unsigned on some platforms.
        QCOMPARE((QList<int>{q, i, static_cast<qint8>(dBm)}), (QList<int>{5, 6, -75}));

        QByteArrayList requests;
        for (const LoggedCommand& entry : bench.device().log())
            requests << entry.payload;
        // Compared before the register dump is read, although the requests are already copied and
        // later commands would not change them.
        QTEST(requests, "requests");
        QByteArray dump;
        QCOMPARE(bench.passive()->as399xRegister(dump), RES_OK);
    }
};

VESMIRA_TEST(ReaderSettingsTest)
#include "ReaderSettingsTest.moc"
