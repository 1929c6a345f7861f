#pragma once

#include "QkivComplexNumber.h"

#include <QList>
#include <QVector>

/// The calibration of one antenna port. Entry i of each term belongs to frequency i.
struct CALIBRATION
{
    double start = 0; ///< MHz, as are stop, step and the frequencies
    double stop = 0;
    double step = 0;
    QList<double> frequencies;
    qint16 timeout = 0;             ///< ms
    qint8 antenna = 0;              ///< counts from 0
    QVector<QkivComplexNumber> f11; ///< directivity
    QVector<QkivComplexNumber> f21; ///< reflection tracking
    QVector<QkivComplexNumber> f22; ///< source match
};

/// The one-port error model: from three known standards to the true reflection of anything else.
namespace Calibration {

using Complex = QkivComplexNumber;
using Readings = QVector<Complex>;

struct Corrected
{
    Complex reflection;
    Complex impedance;    ///< ohms
    double amplitude = 0; ///< dB
    double phase = 0;     ///< radians
};

/// By repeated addition, so a stop that is missed by a rounding error is left out.
QList<double> frequencyList(double start, double stop, double step);

Complex calculatef11(const Complex& load, const Complex& open, const Complex& shorted);
Complex calculatef22(const Complex& load, const Complex& open, const Complex& shorted, const Complex& f11);
Complex calculatef21(const Complex& load, const Complex& open, const Complex& shorted, const Complex& f11,
                     const Complex& f22);

/// Replaces the record's terms. The standards come in the order in which they are measured, and
/// have the same number of readings.
void calibrate(const Readings& load, const Readings& shorted, const Readings& open, CALIBRATION& record);

/// Corrects a reading at the record's frequency `index`, taken through a line of that length.
Corrected calculate(const CALIBRATION& record, int index, double lineMetres, const Complex& measured);

} // namespace Calibration
