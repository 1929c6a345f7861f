#pragma once

#include <QtGlobal>

/// Frequencies are shown in MHz and sent in kHz.
namespace QkivGlobal {

constexpr double KilohertzPerMegahertz = 1000.0;

/// Rounds, because most decimal fractions are stored a hair below their value.
constexpr quint32 mhzToKhz(double megahertz)
{
    return static_cast<quint32>(qRound64(megahertz * KilohertzPerMegahertz));
}

constexpr double khzToMhz(quint32 kilohertz)
{
    return kilohertz / KilohertzPerMegahertz;
}

} // namespace QkivGlobal
