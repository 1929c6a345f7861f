#include "QkivGS1TagIdFactory.h"

#include "QkivBytes.h"
#include "SGTIN96.h"

namespace {

struct Scheme
{
    quint8 header;
    int minBits;
    int maxBits = minBits;
};

constexpr Scheme HexadecimalSchemes[] = {
    {0x2C, 96},      // GDTI-96
    {0x2D, 96},      // GSRN-96
    {0x2E, 96},      // GSRNP-96
    {0x2F, 96},      // USDOD-96
    {0x31, 96},      // SSCC-96
    {0x32, 96},      // SGLN-96
    {0x33, 96},      // GRAI-96
    {0x34, 96},      // GIAI-96
    {0x35, 96},      // GID-96
    {0x36, 198},     // SGTIN-198
    {0x37, 170},     // GRAI-170
    {0x38, 202},     // GIAI-202
    {0x39, 195},     // SGLN-195
    {0x3A, 113},     // GDTI-113
    {0x3B, 68, 434}, // ADI-var
    {0x3C, 96},      // CPI-96
    {0x3D, 86, 224}, // CPI-var
    {0x3E, 174},     // GDTI-174
    {0x3F, 96},      // SGCN-96
    {0x40, 110},     // ITIP-110
    {0x41, 212},     // ITIP-212
};

bool fits(const Scheme& scheme, const QByteArray& epc)
{
    constexpr int WordBits = 16; // a tag pads its EPC to whole words
    const int paddedBits = (scheme.maxBits + WordBits - 1) / WordBits * WordBits;
    const int bits = epc.size() * 8;
    return bits >= scheme.minBits && bits <= paddedBits && static_cast<quint8>(epc[0]) == scheme.header;
}

} // namespace

QString QkivGS1TagIdFactory::getTagIdString(const QByteArray& epc)
{
    bool isSgtin = false;
    const auto sgtin = GS1::SGTIN96::fromEPC(epc, &isSgtin);
    if (isSgtin)
        return sgtin.toUrn();
    for (const Scheme& scheme : HexadecimalSchemes) {
        if (fits(scheme, epc))
            return QkivGlobal::bytesToString(epc);
    }
    return QStringLiteral("invalid");
}
