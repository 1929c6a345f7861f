#pragma once

#include <QByteArray>
#include <QString>

/// Turns an EPC into the text of the GS1 identifier that it holds.
class QkivGS1TagIdFactory
{
public:
    /// The URN of an SGTIN-96, hexadecimal bytes for the other GS1 schemes, otherwise "invalid".
    static QString getTagIdString(const QByteArray& epc);
};
