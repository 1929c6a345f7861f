/*
 * Pins the byte and text helpers to exact results: hex text in both directions, array layout, unit
 * rounding, line wrapping, checksums, and the writer and reader of packed fields. The tests share
 * no state. Refused input is checked through the ok flags as well as through the value that comes
 * back.
 */
#include "QkivByteReader.h"
#include "QkivByteWriter.h"
#include "QkivBytes.h"
#include "QkivCRC.h"
#include "QkivText.h"
#include "QkivUnits.h"
#include "TestRunner.h"

using namespace QkivGlobal;

class BytesTest : public QObject
{
    Q_OBJECT

private slots:
    void writesBytesAsText()
    {
        QCOMPARE(bytesToString(QByteArray::fromHex("0aff01")), "0A-FF-01");
        QCOMPARE(bytesToString({}), "<zero>");
    }

    void readsTextAsBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<bool>("accepted");
        const auto row = [](const char* text, const char* hex, bool accepted) {
            QTest::addRow("'%s'", text) << text << QByteArray(hex) << accepted;
        };
        row("0A-ff-1", "0aff01", true);
        row("<zero>", "", true);
        // Each group keeps only its low byte, so 1234 gives 34 and FFFF gives ff. A group above 16
        // bits, such as 10000, is refused.
        row("1234-FFFF", "34ff", true);
        row("01-10000", "", false);
        row("", "", false);
        row("01--02", "", false);
        row("01-", "", false);
        row("0G-01", "", false);
    }

    void readsTextAsBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, hex);
        QFETCH(bool, accepted);
        // Starts as the opposite of the expected value, so a call that never sets the flag fails.
        bool ok = !accepted;
        QCOMPARE(stringToBytes(text, &ok).toHex(), hex);
        QCOMPARE(ok, accepted);
    }

    void laysOutArraysInEitherOrder()
    {
        const quint32 values[] = {0x01020304, 0x0A0B0C0D};
        // True puts the most significant byte first, false the least significant; the order of the
        // elements stays the same.
        QCOMPARE(arrayToQByteArray(values, 2, true).toHex(), "010203040a0b0c0d");
        QCOMPARE(arrayToQByteArray(values, 2, false).toHex(), "040302010d0c0b0a");
    }

    void roundsUnits()
    {
        QCOMPARE(bitCountTobyteCount(0), 0U);
        QCOMPARE(bitCountTobyteCount(8), 1U);
        QCOMPARE(bitCountTobyteCount(9), 2U);
        // The sum lies just below 866.9, so cutting off the fraction would give 866899.
        QCOMPARE(mhzToKhz(865.7 + 0.6 + 0.6 - 1e-10), 866900U);
    }

    // A break follows the last line too if it is full, hence the newline after def. A width of 0
    // means no wrapping.
    void wrapsAfterEveryFullLine()
    {
        QCOMPARE(getWrappedString("abcdefg", 3), "abc\ndef\ng");
        QCOMPARE(getWrappedString("abcdef", 3), "abc\ndef\n");
        QCOMPARE(getWrappedString("ab", 3), "ab");
        QCOMPARE(getWrappedString("ab", 0), "ab");
    }

    void matchesKnownChecksums()
    {
        // 0x29B1 is the usual check value of CRC-16 with polynomial 0x1021 and start value 0xFFFF.
        QCOMPARE(QkivCRC::calcCRC16("123456789", 9), 0x29B1);
        QCOMPARE(QkivCRC::calcXORCS(QByteArray::fromHex("574c414e01040001c200")), 0xD2);
    }

    void carriesSignedFields()
    {
        const QByteArray bytes = QkivByteWriter().u24(-120).u16(-2).u24(120).blob("ab").bytes();
        // Fields are big-endian two's complement: -120 is ffff88, -2 is fffe, 120 is 000078. The
        // blob has its length 02 in front.
        QCOMPARE(bytes.toHex(), "ffff88fffe000078026162");

        QkivByteReader reader(bytes);
        QCOMPARE(reader.s24(), -120);
        QCOMPARE(reader.s16(), -2);
        QCOMPARE(reader.s24(), 120);
        QVERIFY(!reader.complete());
        QCOMPARE(reader.blob(), "ab");
        QVERIFY(reader.complete());
    }

    void refusesFieldsThatDoNotFit()
    {
        // The length byte claims five bytes but two follow. After that failure u8 gives 0 although
        // bytes are left, so one look at ok at the end covers all reads.
        QkivByteReader reader(QByteArray::fromHex("050102"));
        QCOMPARE(reader.blob(), "");
        QCOMPARE(reader.u8(), 0);
        QVERIFY(!reader.ok());
        // The length has to fit into one byte, so 255 is the longest blob.
        QVERIFY(!QkivByteWriter().blob(QByteArray(256, 'x')).ok());
    }
};

VESMIRA_TEST(BytesTest)
#include "BytesTest.moc"
