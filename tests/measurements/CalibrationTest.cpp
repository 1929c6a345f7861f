/*
 * Tests the calibration arithmetic and the file format that stores its result. The arithmetic is
 * checked by distorting known reflections with a random error network, calibrating on three known
 * standards and recovering the device. The format is checked byte for byte in both directions,
 * then with damaged input that must be refused with the right error. Both parts start from the
 * same one-frequency record.
 */
#include "CalibrationFile.h"
#include "TestRunner.h"

#include <QBuffer>
#include <QRandomGenerator>

#include <complex>

using CalibrationFile::Error;

namespace {

// Calibrated with readings of 0, -100 and 100 for the reflections 0, -1 and 1, so a reading is
// simply 100 times the reflection.
CALIBRATION oneFrequency()
{
    CALIBRATION record{868, 868, 1, {868}, 5, 1, {}, {}, {}};
    Calibration::calibrate({{0, 0}}, {{-100, 0}}, {{100, 0}}, record);
    return record;
}

Error read(QByteArray bytes, CALIBRATION& record)
{
    constexpr int Antennas = 2;
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    return CalibrationFile::read(file, Antennas, record);
}

} // namespace

class CalibrationTest : public QObject
{
    Q_OBJECT

private slots:
    void seesThroughAnyErrorNetwork()
    {
        using Complex = std::complex<double>;
        // The fixed seed repeats the same 500 networks in each run, so a failure can be
        // reproduced.
        QRandomGenerator random(1);
        const auto any = [&](double least, double most) {
            return std::polar(least + random.bounded(most - least), random.bounded(2 * M_PI));
        };
        for (int round = 0; round < 500; ++round) {
            // The ranges keep the network solvable: tracking is never zero, and with match at most
            // 0.5 and a reflection of at most 1 the divisor below stays at 0.5 or more.
            const Complex directivity = any(0, 30), tracking = any(20, 90), match = any(0, 0.5), device = any(0, 1);
            const auto seen = [&](Complex actual) {
                const Complex raw = directivity + tracking * actual / (1.0 - match * actual);
                return QkivComplexNumber(raw.real(), raw.imag());
            };
            CALIBRATION record = oneFrequency();
            Calibration::calibrate({seen(0)}, {seen(-1)}, {seen(1)}, record);
            const QkivComplexNumber found = Calibration::calculate(record, 0, 0, seen(device)).reflection;
            QVERIFY(std::abs(Complex(found.realPart(), found.imaginaryPart()) - device) < 1e-9);
        }
    }

    void turnsByTheLineAndCopesWithTheExtremes()
    {
        const CALIBRATION record = oneFrequency();
        // The line turns the phase and keeps the magnitude: the squares of the two parts add up to
        // 1.
        QCOMPARE(Calibration::calculate(record, 0, 0.5, {100, 0}).reflection.toString(6), "0.791449 - 0.611236i");
        // A reflection of zero has no finite logarithm; the amplitude is -50 instead.
        QCOMPARE(Calibration::calculate(record, 0, 0.5, {0, 0}).amplitude, -50);
        // Full reflection makes the divisor of the impedance zero, which must give infinity and
        // not an undefined imaginary part.
        QCOMPARE(Calibration::calculate(record, 0, 0, {100, 0}).impedance.toString(3), "inf + 0i");
    }

    void listsFrequenciesByRepeatedAddition()
    {
        // Exact arithmetic would give 31 values, but the rounding of the added steps carries the
        // last one past 868.
        QCOMPARE(Calibration::frequencyList(865, 868, 0.1).size(), 30);
        QCOMPARE(Calibration::frequencyList(800, 1000, 0.05).size(), 4001);
    }

    void writesAndReadsTheFileLayout()
    {
        const QByteArray bytes = QByteArray::fromHex("45665312 408b200000000000 408b200000000000 3ff0000000000000"
                                                     "00000001 408b200000000000 0005 01"
                                                     "00000001 0000000000000000 0000000000000000"
                                                     "00000001 4059000000000000 0000000000000000"
                                                     "00000001 3fe0000000000000 3ff0000000000000");
        CALIBRATION record = oneFrequency();
        // Unequal parts would reveal real and imaginary values written in the wrong order.
        record.f22 = {{0.5, 1}};
        QCOMPARE(CalibrationFile::encode(record).toHex(), bytes.toHex());

        CALIBRATION loaded;
        // Bytes after the record are ignored.
        QCOMPARE(read(bytes + "more", loaded), Error::None);
        QCOMPARE(CalibrationFile::encode(loaded), bytes);
    }

    void refusesDamagedFilesAndKeepsTheRecord()
    {
        const QByteArray good = CalibrationFile::encode(oneFrequency());
        // Overwrites bytes in a copy without changing its length: eight hex digits replace four
        // bytes.
        const auto patched = [&](int offset, const QByteArray& hex) {
            return QByteArray(good).replace(offset, hex.size() / 2, QByteArray::fromHex(hex));
        };
        CALIBRATION shortTerm = oneFrequency();
        shortTerm.f21.clear();
        QList<QPair<QByteArray, Error>> files = {
            {patched(0, "46"), Error::Identifier},        {patched(28, "7fffffff"), Error::Vector},
            {patched(43, "ffffffff"), Error::Vector},     {patched(32, "7ff8"), Error::Vector}, // not a number
            {CalibrationFile::encode({}), Error::Vector}, {CalibrationFile::encode(shortTerm), Error::Vector},
            {patched(42, "02"), Error::Antenna},          {patched(42, "ff"), Error::Antenna},
        };
        // Cuts the file at each length from the bare identifier to one byte short.
        for (int size = 4; size < good.size(); ++size)
            files.append({good.left(size), Error::Vector});

        for (const auto& [bytes, error] : files) {
            CALIBRATION record = oneFrequency();
            QVERIFY2(read(bytes, record) == error, bytes.toHex());
            // A refused file must leave no partly loaded values behind.
            QCOMPARE(CalibrationFile::encode(record), good);
        }
    }
};

VESMIRA_TEST(CalibrationTest)
#include "CalibrationTest.moc"
