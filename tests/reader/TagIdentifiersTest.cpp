/*
 * Checks the decoding of tag identifiers, from bytes to text or fields, without a reader or a
 * device. EPCs go through the tag id factory and the SGTIN-96 class, TIDs through decodeTid, and
 * active tag ids through the lookup of their generation. Input that cannot be decoded has to give
 * a defined result: the text "invalid", a cleared ok flag, empty fields or the oldest generation.
 */
#include "EPCGlobal.h"
#include "QkivGS1TagIdFactory.h"
#include "QkivKivTeskReader.h"
#include "SGTIN96.h"
#include "TestRunner.h"

using namespace QkivGlobal;

class TagIdentifiersTest : public QObject
{
    Q_OBJECT

private slots:
    void namesAnEpc_data()
    {
        QTest::addColumn<QString>("epc");
        QTest::addColumn<QString>("text");
        // After the header 30, the byte 74 is 011 101 00: filter 3, partition 5, then the first
        // two bits of the company prefix. Partition 5 pads the prefix to 7 digits and the item to
        // 6. The last 38 bits are the serial number, 1A85 hex = 6789.
        QTest::newRow("SGTIN") << "3074257BF7194E4000001A85"
                               << "urn:epc:id:sgtin:0614141.812345.6789";
        // Partition 0 has the longest prefix, 40 bits or 12 digits, and leaves 4 bits or one digit
        // for the item.
        QTest::newRow("partition 0") << "300000000000044000000002"
                                     << "urn:epc:id:sgtin:000000000001.1.2";
        // Partition 6 is the other end: a 20-bit prefix and a 24-bit item. The serial number has
        // all 38 bits set, 2^38 - 1, so it must not be held in 32 bits.
        QTest::newRow("partition 6") << "30180000400000BFFFFFFFFF"
                                     << "urn:epc:id:sgtin:000001.0000002.274877906943";
        // Known headers other than SGTIN give the plain bytes, provided that the length fits; two
        // bytes more make the same SSCC invalid below.
        QTest::newRow("SSCC") << "3174257BF4499602D2000000"
                              << "31-74-25-7B-F4-49-96-02-D2-00-00-00";
        QTest::newRow("padded to words") << "3A" + QString(30, '0') << "3A" + QString("-00").repeated(15);
        QTest::newRow("short SGTIN") << "3074257BF7194E400000"
                                     << "invalid";
        QTest::newRow("long SSCC") << "3174257BF4499602D20000000000"
                                   << "invalid";
        QTest::newRow("unknown header") << "E20068070000000000000001"
                                        << "invalid";
        QTest::newRow("empty") << ""
                               << "invalid";
    }

    void namesAnEpc()
    {
        QFETCH(QString, epc);
        QTEST(QkivGS1TagIdFactory::getTagIdString(QByteArray::fromHex(epc.toLatin1())), "text");
    }

    void takesAnSgtinApart()
    {
        bool ok = false;
        const auto id = GS1::SGTIN96::fromEPC(QByteArray::fromHex("307C257BF7194E4000001A85"), &ok);
        QVERIFY(ok);
        QCOMPARE(id.filter(), 3);
        QCOMPARE(id.partitionValue(), 7); // has no layout of its own, and gets that of 5
        QCOMPARE(id.companyPrefix(), 614141u);
        QCOMPARE(id.itemReference(), 812345u);
        QCOMPARE(id.serialNumber(), 6789u);

        // The length is right but the header is 31, so no bits of the input may show up as a
        // serial number, and ok has to be set back from true.
        QCOMPARE(GS1::SGTIN96::fromEPC(QByteArray(12, '\x31'), &ok).serialNumber(), 0u);
        QVERIFY(!ok);
    }

    void decodesATid_data()
    {
        QTest::addColumn<QString>("tid");
        QTest::addColumn<QString>("maker");
        QTest::addColumn<QString>("model");
        // -1 stands for a size that is not known, as opposed to 0 for a chip known to have no user
        // memory.
        QTest::addColumn<int>("userBytes");
        QTest::addColumn<QString>("serial");
        // Behind the class E2 come 12 bits for the maker and 12 for the model. The maker's 801 is
        // a flag for extended data plus the number 001. The header 2000 then announces a serial
        // number of six bytes, and the 0000 behind it is left out.
        QTest::newRow("extended") << "E2801105 2000 0102030405FF 0000"
                                  << "Impinj"
                                  << "Monza 4QT" << 64 << "0102030405ff";
        // Two of six bytes are there, so the serial number stays empty instead of being cut short.
        QTest::newRow("extended, cut") << "E2801105 2000 0102"
                                       << "Impinj"
                                       << "Monza 4QT" << 64 << "";
        QTest::newRow("plain") << "E2006807 0000ABCD"
                               << "NXP"
                               << "UCODE G2iL+" << 0 << "0000abcd";
        // E06 has all three flags set above the number 006, which must still be found.
        QTest::newRow("all flags") << "E2E06F92"
                                   << "NXP"
                                   << "UCODE DNA" << -1 << "";
        QTest::newRow("I2C") << "E200688D"
                             << "NXP"
                             << "UCODE I²C (SL3S4021)" << 416 << "";
        QTest::newRow("last variant") << "E200B04F"
                                      << "EM Microelectronics"
                                      << "EM4325" << 384 << "";
        QTest::newRow("unknown model") << "E200B050"
                                       << "EM Microelectronics"
                                       << "Unknown (0x050)" << -1 << "";
        // The maker's number has nine bits: 106 hex must not be cut to 06, which would be NXP.
        QTest::newRow("ninth designer bit") << "E2106807"
                                            << "Unknown (0x106)"
                                            << "Unknown (0x807)" << -1 << "";
        QTest::newRow("other class") << "E0006807"
                                     << ""
                                     << "" << -1 << "";
        QTest::newRow("too short") << "E20068"
                                   << ""
                                   << "" << -1 << "";
    }

    void decodesATid()
    {
        QFETCH(QString, tid);
        const QkivTagInformation information = EPCGlobal::decodeTid(QByteArray::fromHex(tid.toLatin1()));
        QTEST(information.manufacturer, "maker");
        QTEST(information.model, "model");
        QTEST(information.userMemoryBytes.value_or(-1), "userBytes");
        QTEST(QString(information.serialNumber.toHex()), "serial");
    }

    // Generation 1.0 is also the fallback, for an id that does not parse and for a module of the
    // other family.
    void tellsTheGenerationOfAnActiveTag()
    {
        QCOMPARE(QkivKivTeskReader::getTagType(MODULE_TESK_RM1, "01-02"), TAG_TESK_GEN_1_3);
        QCOMPARE(QkivKivTeskReader::getTagType(MODULE_TESK_RM2, "01-02"), TAG_TESK_GEN_2_0_JASKEL);
        QCOMPARE(QkivKivTeskReader::getTagType(MODULE_TESK_RM2, "02-01"), TAG_TESK_GEN_1_0);
        QCOMPARE(QkivKivTeskReader::getTagType(MODULE_TESK_RM1, "no id"), TAG_TESK_GEN_1_0);
        QCOMPARE(QkivKivTeskReader::getTagType(MODULE_VORN_RM1, "01-02"), TAG_TESK_GEN_1_0);
    }
};

VESMIRA_TEST(TagIdentifiersTest)
#include "TagIdentifiersTest.moc"
