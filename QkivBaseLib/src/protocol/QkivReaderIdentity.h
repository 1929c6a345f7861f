#pragma once

#include "QkivReaderEnums.h"

#include <QStringList>

/// What a reader's type word, revisions and status register mean.
namespace QkivGlobal {

/// The low byte of the type word.
enum ApplicationId : quint8 {
    APP_STANDARD = 1,
    APP_TESK_DIRECT_MODE = 3,
    APP_VORN_SCANNER = 4,
    APP_VORN_MIRTEL = 5,
    APP_VORN_QUARVEL_DIAG = 16,
    APP_VORN_FEMTOR = 17,
    APP_VORN_I2C_BRIDGE = 18,
    APP_VORN_HID_KEYBOARD = 20,
    APP_VORN_PLOVAR = 21,
    APP_VORN_STENNIC = 22,
    APP_VORN_ZORV_BUZZER = 23,
    APP_VORN_KRESTO_RUSSIA = 24,
    APP_VORN_PRANDEL = 34,
    APP_WILDCARD = 255,
};

enum ReaderCapability : quint32 {
    CAP_PERMANENT_SETTINGS = 0x1,
    CAP_REPLUG_AFTER_SWITCH = 0x2,
    CAP_UPDATE = 0x10000,
    CAP_SETTINGS = 0x20000,
    CAP_APPLICATION_SETTINGS = 0x40000,
    CAP_ENGINEERING = 0x80000,
};

/// Stands for a software or bootloader revision when none is installed.
constexpr quint32 NoRevision = 0xFFFFFFFF;
constexpr quint32 TestBuildBit = 0x8000;

/// The kernel's version without the test-build mark; most feature gates compare this.
constexpr quint16 kernelRevision(quint32 softwareRevision)
{
    return softwareRevision & 0x7FFF;
}

/// The kernel's version with the test-build mark, so that a test build passes every gate.
constexpr quint16 markedKernelRevision(quint32 softwareRevision)
{
    return softwareRevision & 0xFFFF;
}

constexpr quint16 applicationRevision(quint32 softwareRevision)
{
    return softwareRevision >> 16;
}

constexpr quint8 applicationId(quint32 readerType)
{
    return readerType & 0xFF;
}

constexpr quint32 readerTypeWithApplication(quint32 readerType, quint32 application)
{
    return (readerType & 0xFFFFFF00) | (application & 0xFF);
}

bool isVORN(quint32 readerType);
bool isTESK(quint32 readerType);
ReaderType readerFamily(quint32 readerType);
ReaderModule readerModule(quint32 readerType);

/// A mask of ReaderCapability bits.
quint32 readerCaps(quint32 readerType, quint32 hardwareRevision, quint32 softwareRevision, ReaderSystem system);

QString readerTypeToString(quint32 readerType);
QString serialNumberToString(quint32 serialNumber);
/// Empty for an application without a name.
QString applicationToString(quint32 readerType);
QString hardwareRevisionToString(quint32 revision);
QString softwareRevisionToString(quint32 revision);
QString bootloaderRevisionToString(quint32 revision);
/// One text per set bit.
QStringList statusRegisterToStrings(quint64 statusRegister);

} // namespace QkivGlobal
