/*
 * Implements the arithmetic, polar values, text form and binary streaming of a complex number held
 * as two doubles.
 */
#include "QkivComplexNumber.h"

#include <QDataStream>

#include <cmath>
#include <limits>

double QkivComplexNumber::absoluteValue() const
{
    // hypot avoids the overflow that squaring large parts would cause.
    return std::hypot(m_real, m_imaginary);
}

double QkivComplexNumber::phase() const
{
    // atan2 looks at both signs, so the angle covers all four quadrants, from -pi to pi.
    return std::atan2(m_imaginary, m_real);
}

QString QkivComplexNumber::toString(int precision) const
{
    // The sign becomes the operator between the parts, which is why the imaginary part is printed
    // without it.
    return QString::number(m_real, 'g', precision) + (m_imaginary < 0 ? " - " : " + ") +
           QString::number(std::abs(m_imaginary), 'g', precision) + 'i';
}

QkivComplexNumber operator+(const QkivComplexNumber& a, const QkivComplexNumber& b)
{
    return {a.realPart() + b.realPart(), a.imaginaryPart() + b.imaginaryPart()};
}

QkivComplexNumber operator-(const QkivComplexNumber& a, const QkivComplexNumber& b)
{
    return {a.realPart() - b.realPart(), a.imaginaryPart() - b.imaginaryPart()};
}

QkivComplexNumber operator*(const QkivComplexNumber& a, const QkivComplexNumber& b)
{
    return {a.realPart() * b.realPart() - a.imaginaryPart() * b.imaginaryPart(),
            a.realPart() * b.imaginaryPart() + a.imaginaryPart() * b.realPart()};
}

QkivComplexNumber operator/(const QkivComplexNumber& a, const QkivComplexNumber& b)
{
    // Multiplying by the conjugate makes the divisor real: (1 + 2i) / (3 + 4i) has norm 25 and
    // product 11 + 2i, giving 0.44 + 0.08i.
    const double norm = b.realPart() * b.realPart() + b.imaginaryPart() * b.imaginaryPart();
    // Also true for divisors so small that their squares underflow to zero.
    if (norm == 0.0)
        return {std::numeric_limits<double>::max(), 0.0};
    const QkivComplexNumber product = a * QkivComplexNumber(b.realPart(), -b.imaginaryPart());
    return {product.realPart() / norm, product.imaginaryPart() / norm};
}

QDataStream& operator<<(QDataStream& stream, const QkivComplexNumber& number)
{
    // The real part goes first, the order in which operator>> reads.
    return stream << number.realPart() << number.imaginaryPart();
}

QDataStream& operator>>(QDataStream& stream, QkivComplexNumber& number)
{
    double real = 0.0;
    double imaginary = 0.0;
    stream >> real >> imaginary;
    number = {real, imaginary};
    return stream;
}
