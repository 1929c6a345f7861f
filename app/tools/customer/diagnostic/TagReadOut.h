#pragma once

#include <QDateTime>

/// All that the diagnostic tool has read from one tag, and the INI file that is made of it.
struct TagReadOut
{
    /// Where epcTail begins in the EPC bank.
    static constexpr ushort EpcTailWord = 31;

    /// Replaces the file's five sections and keeps any others. True once the file is on disk.
    bool save(const QString& path, const QDateTime& time) const;

    QString chipType;
    QByteArray epc;
    QByteArray epcTail;
    QByteArray tid;
    QByteArray userMemory;
};
