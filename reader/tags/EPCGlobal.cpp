/*
 * Names a tag's maker and chip from the leading bytes of its TID and extracts the serial number
 * behind them. decodeTid() splits the first four bytes into class, flags, designer and model,
 * looks the numbers up in two constant tables, and then lets one of two helpers read the serial
 * from where the same byte reader stands. The order of the reads is therefore part of the format.
 */
#include "EPCGlobal.h"

#include "QkivByteReader.h"
#include "QkivReaderEnums.h"

namespace {

// The first 32 bits of a TID: class, three flags, nine bits mask designer, twelve bits model.
constexpr quint8 Gen2Class = 0xE2;
// The top bit of the 24 bits that follow the class byte.
constexpr quint32 ExtendedTidFlag = 0x800000;
constexpr int DesignerShift = 12;
constexpr quint32 DesignerMask = 0x1FF;
constexpr quint32 ModelMask = 0xFFF;

enum Designer : quint16 {
    Impinj = 0x001,
    Alien = 0x003,
    Nxp = 0x006,
    EmMicroelectronics = 0x00B,
    Farsens = 0x028,
    AustriaMicrosystems = 0x02F,
};

constexpr std::pair<Designer, const char*> Makers[] = {
    {Impinj, "Impinj"},   {Alien, "Alien Technology"},
    {Nxp, "NXP"},         {EmMicroelectronics, "EM Microelectronics"},
    {Farsens, "Farsens"}, {AustriaMicrosystems, "Austria Microsystems"},
};

struct Chip
{
    Designer designer;
    quint16 model;
    const char* name;
    std::optional<int> userMemoryBytes = std::nullopt; // none where it is configurable or not known
    // EM4325 has 16 from 0x040, so models 0x040 to 0x04F all match its one row.
    quint16 variants = 1;                              // consecutive model numbers
};

constexpr Chip Chips[] = {
    {Impinj, 0x100, "Monza 4D", 4},
    {Impinj, 0x105, "Monza 4QT", 64},
    {Impinj, 0x10C, "Monza 4E", 16},
    {Impinj, 0x114, "Monza 4i", 60},
    {Impinj, 0x130, "Monza 5"},
    {Impinj, 0x160, "Monza R6", 0},
    {Impinj, 0x170, "Monza R6-P"},
    {Impinj, 0x190, "M750", 4},
    {Impinj, 0x191, "M730", 0},
    {Alien, 0x411, "Higgs 2"},
    {Alien, 0x412, "Higgs 3", 64},
    {Alien, 0x414, "Higgs 4", 16},
    {Alien, 0x811, "Higgs EC", 16},
    {Nxp, 0x001, "UCODE EPC G2"},
    {Nxp, 0x003, "UCODE G2XM", 64},
    {Nxp, 0x004, "UCODE G2XL", 0},
    {Nxp, 0x806, "UCODE G2iL", 0},
    {Nxp, 0x807, "UCODE G2iL+", 0},
    {Nxp, 0x80A, "UCODE G2iM", 64},
    {Nxp, 0x80B, "UCODE G2iM+"},
    {Nxp, 0x80D, "UCODE I²C (SL3S4011)", 416},
    {Nxp, 0x88D, "UCODE I²C (SL3S4021)", 416},
    {Nxp, 0x98C, "UCODE I²C (SL3S4021-Test)"},
    {Nxp, 0x810, "UCODE 7", 0},
    {Nxp, 0x811, "UCODE 7m", 4},
    {Nxp, 0x812, "UCODE 7xm"},
    {Nxp, 0xD12, "UCODE 7xm"},
    {Nxp, 0xD92, "UCODE 7xm+", 256},
    {Nxp, 0x894, "UCODE 8", 0},
    {Nxp, 0x994, "UCODE 8m", 4},
    {Nxp, 0xC12, "UCODE DNA Track"},
    {Nxp, 0xF92, "UCODE DNA"},
    {EmMicroelectronics, 0x040, "EM4325", 384, 16},
    {AustriaMicrosystems, 0x900, "SL900A"}, // unconfirmed: the register of GS1 has no number for it
};

QString unknown(quint16 number)
{
    return QString::asprintf("Unknown (0x%03X)", number);
}

QString makerName(quint16 designer)
{
    for (const auto& [number, name] : Makers) {
        if (number == designer)
            return name;
    }
    return unknown(designer);
}

const Chip* findChip(quint16 designer, quint16 model)
{
    // The first match wins, so a new row must not overlap the model range of an earlier one from
    // the same designer.
    for (const Chip& chip : Chips) {
        if (chip.designer == designer && model >= chip.model && model < chip.model + chip.variants)
            return &chip;
    }
    return nullptr;
}

/// The top three bits of the header give the serial's length: none, or three words and up.
QByteArray extendedSerial(QkivByteReader& in)
{
    constexpr int LengthShift = 13;
    const int lengthCode = in.u16() >> LengthShift;
    // Code 1 means three words, so 6 bytes; code 7 means nine words, so 18 bytes.
    return lengthCode == 0 ? QByteArray() : in.raw((lengthCode + 2) * 2);
}

/// Chips without the extended layout put a serial of 32 to 64 bits behind the model number.
QByteArray plainSerial(QkivByteReader& in)
{
    constexpr int MinSize = 4;
    constexpr int MaxSize = 8;
    // With 6 bytes left it asks for 6, with 12 left for 8, and with 2 left still for 4.
    return in.raw(qBound(MinSize, in.remaining(), MaxSize));
}

} // namespace

QString EPCGlobal::memBankToString(uint bank)
{
    return QkivGlobal::availableMemoryBanks(QkivGlobal::TAG_GEN2).value(bank);
}

QkivTagInformation EPCGlobal::decodeTid(const QByteArray& tid)
{
    QkivByteReader in(tid);
    const quint8 tidClass = in.u8();
    const quint32 chipBits = in.u24();
    // A TID shorter than four bytes or of another class gives a default information object, not
    // one with unknown names.
    if (!in.ok() || tidClass != Gen2Class)
        return {};
    // For E2 80 11 60 chipBits is 0x801160: the shift gives 0x801, the mask drops the flags and
    // leaves 0x001, Impinj. The model is 0x160, Monza R6, and the set top bit selects the extended
    // serial.
    const quint16 designer = (chipBits >> DesignerShift) & DesignerMask;
    const quint16 model = chipBits & ModelMask;
    const Chip* chip = findChip(designer, model);

    QkivTagInformation information;
    information.manufacturer = makerName(designer);
    information.model = chip ? chip->name : unknown(model);
    // No value means unknown or configurable; 0 means that the chip has no user memory.
    information.userMemoryBytes = chip ? chip->userMemoryBytes : std::nullopt;
    information.serialNumber = (chipBits & ExtendedTidFlag) ? extendedSerial(in) : plainSerial(in);
    return information;
}
