#pragma once

#include <QtGlobal>

/// The commands of the GSM/GPS tag. Each is one memory read or write whose bank is the command's code.
namespace Jaskel {

struct Command
{
    uchar bank;
    ushort address = 0;
    uchar readLength = 0; ///< a reply of any other length is a failure
};

namespace Commands {
constexpr Command GpsPosition{0x01, 0, 33};
constexpr Command CommandState{0x04};
constexpr Command Intervals{0x05, 0, 18};
constexpr Command Date{0x07, 0, 4};
constexpr Command Time{0x08, 0, 3};
constexpr Command Version{0x0C, 0, 3};
constexpr Command CallNumber1{0x0D, 0, 20};
constexpr Command CallNumber2{0x0D, 20, 20};
constexpr Command CallNumber3{0x0D, 40, 20};
constexpr Command GprsServer{0x11, 0, 18};
constexpr Command Attenuation{0x12, 0, 1};
constexpr Command DeviceAction{0x13};
constexpr Command PhoneCall{0x15};
constexpr Command CallParameters{0x19, 0, 34};
constexpr Command IAmFineTone{0x20, 0, 7};
constexpr Command IAmFineQuestion{0x21};
constexpr Command IAmFineSchedule{0x21, 1, 6};
constexpr Command Accelerometer{0x22, 0, 2};
constexpr Command ButtonEmulation{0xE0};
constexpr Command GsmInformation{0xE1, 0, 26};
constexpr Command UpdateServer{0xF0, 0, 18};
constexpr Command StartUpdate{0xF1};
} // namespace Commands

/// The payloads of the commands that carry one fixed byte.
namespace Code {
constexpr quint8 StateOk = 0x80;
constexpr quint8 StateReset = 0x01;
constexpr quint8 Restart = 0x56;
constexpr quint8 ResetGsm = 0x32;
constexpr quint8 AskIfFine = 0x01;
constexpr quint8 FirstButton = 0xF0;
constexpr quint8 StartUpdate = 0x42;
} // namespace Code

} // namespace Jaskel
