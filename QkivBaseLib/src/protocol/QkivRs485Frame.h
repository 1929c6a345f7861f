#pragma once

#include <QByteArray>

/// The frame that addresses one reader on an RS485 line: "RS485", the reader's id, the command,
/// and the XOR of all of these.
struct QkivRs485Frame
{
    enum Command : uchar {
        Deactivate = 0x00,
        Activate = 0x01,
        SingleInventory = 0x02,
        SingleInventoryDelayed = 0x03,
    };

    static constexpr char Mark[] = "RS485";
    static constexpr int MarkSize = sizeof(Mark) - 1;
    static constexpr int ReaderIdSize = 4;
    static constexpr int Size = MarkSize + ReaderIdSize + 2;

    QByteArray encode() const;

    QByteArray readerId = QByteArray(ReaderIdSize, '\0');
    uchar command = Deactivate;
};
