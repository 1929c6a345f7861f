#pragma once

#include "QkivResult.h"

#include <QByteArray>
#include <QString>

class QkivReaderInterface;

/// The tag operations of a reader, callable from any thread; it lives as long as its reader.
/// A tag id is hexadecimal text and a password four bytes. Counts are in bytes, addresses in words
/// on a passive reader and in bytes on an active one.
class QkivTagManipulatorInterface
{
public:
    virtual ~QkivTagManipulatorInterface() = default;

    virtual QkivReaderInterface* getReaderInterface() = 0;

    /// A count of 0 leaves the length to the reader.
    virtual QkivGlobal::TMIResult readFromTag(const QString& tagId, uchar bank, ushort address,
                                              const QByteArray& password, uchar count, QByteArray& data) = 0;
    /// To verify is to try again after a failure. Nothing is read back, as some words toggle.
    virtual QkivGlobal::TMIResult writeToTag(const QString& tagId, uchar bank, ushort address,
                                             const QByteArray& password, const QByteArray& data, bool verify) = 0;
};
