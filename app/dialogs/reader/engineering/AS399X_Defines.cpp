#include "AS399X_Defines.h"

#include <iterator>

namespace {

struct Register
{
    const char* name;
    int size;
};

// By address, from 0.
constexpr Register Registers[] = {
    {"Chip status control", 1},
    {"Protocol control", 1},
    {"TX options Gen2", 1},
    {"RX options Gen2", 1},
    {"TRcal L register Gen2", 1},
    {"TRcal H and misc", 1},
    {"TX replay in slot", 1},
    {"RX no response wait", 1},
    {"RX wait time", 1},
    {"RX special setting", 1},
    {"RX special setting2", 1},
    {"Regulator and IO control", 1},
    {"IRQ and status", 1},
    {"Interrupt mask register", 1},
    {"AGC and internal status register", 1},
    {"RSSI levels", 1},
    {"AGL status register", 1},
    {"Measurement selection", 1},
    {"Test setting", 3},
    {"Version register", 1},
    {"CL_SYS, analog out, and CP", 3},
    {"Modulator control (3 bytes deep)", 3},
    {"PLL main (3 bytes deep)", 3},
    {"PLL auxiliary (3 bytes deep)", 3},
    {"DAC register", 1},
    {"ADC register", 1},
    {"RX length", 1},
    {"RX length", 1},
    {"FIFO status", 1},
    {"TX length byte1", 1},
    {"TX length byte2", 1},
};

Register registerAt(uchar address)
{
    return address < std::size(Registers) ? Registers[address] : Register{"Unkown", 1};
}

} // namespace

QString AS399X_Defines::regAddrToString(uchar address)
{
    return registerAt(address).name;
}

int AS399X_Defines::regSize(uchar address)
{
    return registerAt(address).size;
}
