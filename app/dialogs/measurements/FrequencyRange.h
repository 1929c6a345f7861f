#pragma once

#include "QkivUnits.h"

#include <QDoubleSpinBox>

/// The frequencies of a sweep in kHz, as a page's start, stop and step boxes give them in MHz.
struct FrequencyRange
{
    FrequencyRange(const QDoubleSpinBox* startBox, const QDoubleSpinBox* stopBox, const QDoubleSpinBox* stepBox)
        : start(QkivGlobal::mhzToKhz(startBox->value()))
        , stop(QkivGlobal::mhzToKhz(stopBox->value()))
        , step(QkivGlobal::mhzToKhz(stepBox->value()))
    {
    }

    bool isInverted() const { return stop < start; }
    int count() const { return static_cast<int>((stop - start) / step) + 1; }
    double startMhz() const { return QkivGlobal::khzToMhz(start); }
    double stopMhz() const { return QkivGlobal::khzToMhz(stop); }

    quint32 start;
    quint32 stop;
    quint32 step;
};
