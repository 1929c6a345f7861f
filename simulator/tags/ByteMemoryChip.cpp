/*
 * Builds memory-bank chips for the active tags and serves byte-addressed reads and writes on them.
 * The two factories fill a default-made chip through addBank, which pads the first bytes with
 * zeros up to the size given. From then on a bank keeps that size: read and write compare the
 * requested range with it and report MemoryOverrun instead of growing the bank. The password in
 * the access is not looked at.
 */
#include "ByteMemoryChip.h"

#include "SimulatedTag.h"

namespace Sim {

ByteMemoryChip ByteMemoryChip::withUserBanks()
{
    constexpr quint8 UserBanks = 24;
    constexpr int UserBankSize = 20;
    ByteMemoryChip chip;
    for (quint8 bank = 0; bank < UserBanks; ++bank)
        chip.addBank(bank, UserBankSize);
    chip.addBank(253, 3, hexBytes("00-04"));                 // button mode and attenuation
    // Seven bytes are given for twelve, so the last five start as zeros.
    chip.addBank(254, 12, hexBytes("00-00-00-02-00-03-E8")); // attenuation 2, interval 1000 ms
    return chip;
}

ByteMemoryChip ByteMemoryChip::withGsmAndGps()
{
    // Four bytes, twelve of 0xFF and two more make 18, the full size of the two banks that start
    // with this value.
    const QByteArray server = hexBytes("C0-00-02-01") + QByteArray(12, '\xFF') + hexBytes("13-88");
    // These are 28 bytes for a bank of 34, so the last six become zeros.
    const QByteArray call = hexBytes("404040 0100 0000 0000 0000 0000000000000000 50 00000000 0105 0107");
    ByteMemoryChip chip;
    // The text is 33 characters long and fills the bank exactly; a longer one would enlarge it.
    chip.addBank(0x01, 33, "4812.3456N01622.1234E240315093005");       // position
    chip.addBank(0x04, 1);                                             // command state
    chip.addBank(0x05, 18, hexBytes("0E10 0258 003C").repeated(3));    // intervals
    chip.addBank(0x07, 4, hexBytes("0F-03-07-E8"));                    // date
    chip.addBank(0x08, 3, hexBytes("09-1E-05"));                       // time
    chip.addBank(0x0C, 3, hexBytes("01-02-03"));                       // version
    chip.addBank(0x0D, 60, "5550100");                                 // call numbers
    chip.addBank(0x11, 18, server);                                    // GPRS server
    chip.addBank(0x12, 1, hexBytes("06"));                             // attenuation
    chip.addBank(0x13, 1);                                             // device action
    chip.addBank(0x15, 22);                                            // phone call
    chip.addBank(0x19, 34, call);                                      // call parameters
    chip.addBank(0x20, 7, hexBytes("03E8 19 00007530"));               // tone
    chip.addBank(0x21, 7, hexBytes("00 FFFF 081E FFFF"));              // I-am-fine question and schedule
    chip.addBank(0x22, 2, hexBytes("05-20"));                          // accelerometer
    chip.addBank(0xE0, 1);                                             // button emulation
    chip.addBank(0xE1, 26, hexBytes("0041 01 05") + "89000000000001"); // GSM information
    chip.addBank(0xF0, 18, server);                                    // update server
    chip.addBank(0xF1, 1);                                             // start update
    return chip;
}

DeviceReply ByteMemoryChip::read(const MemoryAccess& access, quint8 count)
{
    const QByteArray bank = memory(access.bank);
    // A count of 0 still needs one byte to be there, so an open-ended read that starts right at
    // the end of the bank is an overrun, not an empty answer.
    if (access.address + qMax<int>(count, 1) > bank.size())
        return Status::MemoryOverrun;
    return bank.mid(access.address, count == 0 ? -1 : count);
}

DeviceReply ByteMemoryChip::write(const MemoryAccess& access, const QByteArray& data)
{
    QByteArray bank = memory(access.bank);
    if (access.address + data.size() > bank.size())
        return Status::MemoryOverrun;
    // As many bytes are replaced as are put in, so the bank keeps its size. Empty data within the
    // bank changes nothing and still gives Ok.
    setMemory(access.bank, bank.replace(access.address, data.size(), data));
    return Status::Ok;
}

void ByteMemoryChip::addBank(quint8 number, int size, const QByteArray& firstBytes)
{
    // The size is a minimum, because leftJustified does not cut longer contents. Without first
    // bytes the bank is all zeros.
    setMemory(Bank{number}, firstBytes.leftJustified(size, '\0'));
}

} // namespace Sim
