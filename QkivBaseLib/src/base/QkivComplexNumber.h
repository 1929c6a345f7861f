#pragma once

#include <QString>

class QDataStream;

/// A complex number for the network analyzer. Dividing by zero gives the largest real number
/// rather than failing.
class QkivComplexNumber
{
public:
    constexpr QkivComplexNumber(double real = 0.0, double imaginary = 0.0)
        : m_real(real)
        , m_imaginary(imaginary)
    {
    }

    double realPart() const { return m_real; }
    double imaginaryPart() const { return m_imaginary; }
    void setRealPart(double real) { m_real = real; }
    void setImaginaryPart(double imaginary) { m_imaginary = imaginary; }

    double absoluteValue() const;
    /// In radians.
    double phase() const;
    /// As in "0.3 - 0.4i", with `precision` significant digits.
    QString toString(int precision) const;

private:
    double m_real;
    double m_imaginary;
};

QkivComplexNumber operator+(const QkivComplexNumber& a, const QkivComplexNumber& b);
QkivComplexNumber operator-(const QkivComplexNumber& a, const QkivComplexNumber& b);
QkivComplexNumber operator*(const QkivComplexNumber& a, const QkivComplexNumber& b);
QkivComplexNumber operator/(const QkivComplexNumber& a, const QkivComplexNumber& b);

QDataStream& operator<<(QDataStream& stream, const QkivComplexNumber& number);
QDataStream& operator>>(QDataStream& stream, QkivComplexNumber& number);
