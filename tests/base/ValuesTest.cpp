/*
 * Covers two unrelated value types: complex numbers with their text and stream forms, and objects
 * whose properties are listed, described and validated by name. Gate supplies the declared
 * properties for the second half. Each test builds its own objects, so the order of the tests does
 * not matter.
 */
#include "QkivComplexNumber.h"
#include "QkivPropertyObject.h"
#include "TestRunner.h"

#include <QDataStream>

#include <limits>

class Gate : public QkivPropertyObject
{
    Q_OBJECT
    Q_PROPERTY(int delay MEMBER m_delay)
    Q_PROPERTY(QString word MEMBER m_word)

    int m_delay = 0;
    QString m_word;
};

class ValuesTest : public QObject
{
    Q_OBJECT

private slots:
    void calculatesWithComplexNumbers()
    {
        const QkivComplexNumber a(3, 4);
        const QkivComplexNumber b(1, -2);
        QCOMPARE((a + b).toString(3), "4 + 2i");
        QCOMPARE((b - a).toString(3), "-2 - 6i");
        QCOMPARE((a * b).toString(3), "11 - 2i");
        // Multiplying by the conjugate gives (3 + 4i)(1 + 2i) / 5 = (-5 + 10i) / 5.
        QCOMPARE((a / b).toString(3), "-1 + 2i");
        QCOMPARE(a.absoluteValue(), 5.0);
        QCOMPARE(QString::number(a.phase()), "0.927295");
        // Dividing by zero yields the largest finite double and a zero imaginary part, not
        // infinity or NaN.
        QCOMPARE((a / 0.0).realPart(), std::numeric_limits<double>::max());
        QCOMPARE((a / 0.0).imaginaryPart(), 0.0);
    }

    void streamsTheRealPartFirst()
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << QkivComplexNumber(1, -2);
        // Two big-endian doubles: 3ff0... is 1.0 and c000... is -2.0.
        QCOMPARE(bytes.toHex(), "3ff0000000000000c000000000000000");

        QDataStream in(bytes);
        QkivComplexNumber number;
        in >> number;
        QCOMPARE(number.toString(3), "1 - 2i");
    }

    void listsAndChangesPropertiesByName()
    {
        Gate gate;
        QVERIFY(gate.setProperty("delay", 5));
        // For an undeclared name false does not mean that nothing happened: the value is kept as a
        // dynamic property, which is why extra is listed below.
        QVERIFY(!gate.setProperty("extra", true));
        QCOMPARE(gate.property("delay"), QVariant(5));
        QVERIFY(!gate.property("unknown").isValid());
        // Inherited properties come first, then the declared ones in their order, then the dynamic
        // ones.
        QCOMPARE(gate.propertyNames(), QStringList({"objectName", "delay", "word", "extra"}));
    }

    void describesPropertiesForAnEditor()
    {
        Gate gate;
        gate.registerPropertyDescription("delay", "In ms");
        gate.registerPropertyEditInformation("delay", EditList, QStringList{"1", "2"});
        // A second registration replaces the type and the parameters of the first.
        gate.registerPropertyEditInformation("delay", EditRange, QkivPropertyEditRange(1, 9));
        // Accepts odd values only, so 2 is refused.
        gate.registerPropertyValidator("delay", [](const QVariant& value) { return value.toInt() % 2 != 0; });

        QCOMPARE(gate.propertyEditType("delay"), EditRange);
        QCOMPARE(gate.propertyEditParams("delay").value<QkivPropertyEditRange>().max, 9);
        QCOMPARE(gate.propertyDescription("delay"), "In ms");
        QVERIFY(!gate.validateNewValue("delay", 2));

        // A property without registrations is read-only for the editor, has empty parameters and a
        // null description, and accepts any value, even a number for a string.
        QCOMPARE(gate.propertyEditType("word"), EditReadOnly);
        QCOMPARE(gate.propertyEditParams("word"), QVariant(""));
        QVERIFY(gate.propertyDescription("word").isNull());
        QVERIFY(gate.validateNewValue("word", 2));
    }
};

VESMIRA_TEST(ValuesTest)
#include "ValuesTest.moc"
