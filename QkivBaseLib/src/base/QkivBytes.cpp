/*
 * Converts between byte arrays and dash-separated hexadecimal text.
 */
#include "QkivBytes.h"

#include <QVector>

namespace {
const QLatin1String NoBytesText("<zero>");
}

QString QkivGlobal::bytesToString(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return NoBytesText;

    // Runs once per tag read, so it fills the text in place.
    static constexpr char Digits[] = "0123456789ABCDEF";
    // Three bytes need 8 characters. The fill already sets the dashes, so the loop writes only
    // digits. Empty input has returned above, where this size would be -1.
    QString text(bytes.size() * 3 - 1, QLatin1Char('-'));
    QChar* out = text.data();
    for (int i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<quint8>(bytes.at(i));
        out[3 * i] = QLatin1Char(Digits[byte >> 4]);
        out[3 * i + 1] = QLatin1Char(Digits[byte & 0x0F]);
    }
    return text;
}

QByteArray QkivGlobal::stringToBytes(const QString& text, bool* ok)
{
    QByteArray bytes;
    bool parsed = true;
    if (text != NoBytesText) {
        for (const QStringRef& part : text.splitRef(QLatin1Char('-'))) {
            bytes.append(static_cast<char>(part.toUShort(&parsed, 16)));
            // The next conversion would overwrite the flag, so the first bad part ends the loop.
            if (!parsed)
                break;
        }
    }
    if (ok)
        *ok = parsed;
    return parsed ? bytes : QByteArray();
}
