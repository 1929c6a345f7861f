/*
 * Turns a tag id into the text for one format, either by cutting its hex digits into groups or by
 * decoding it as an SGTIN-96. An id that does not fit gives a text beginning with INVALID instead
 * of an error.
 */
#include "VisualId.h"

#include "SGTIN96.h"

#include <QStringList>

using GS1::SGTIN96;

namespace {

constexpr char Invalid[] = "INVALID";

constexpr quint64 WostrinCompanyPrefix = 8719783;
constexpr quint64 FennarCompanyPrefix = 5711532;
constexpr uchar FennarFilter = 0;

constexpr int SerialDigits = 9;
constexpr int FennarLowDigits = 5;

QString groupedHex(const QByteArray& tagId, std::initializer_list<int> groupSizes)
{
    const QString digits = tagId.toHex();
    QStringList groups;
    int position = 0;
    // The sizes must add up to the number of digits: 5 + 7 + 7 + 5 = 24 fits an id of 12 bytes.
    // mid() tolerates a shorter id, and the comparison at the end rejects it.
    for (const int size : groupSizes) {
        groups << digits.mid(position, size);
        position += size;
    }
    return position == digits.size() ? groups.join('.') : Invalid;
}

// Never shortens: 42 with 9 digits becomes 000000042, while a number of 10 digits stays whole.
QString padded(quint64 number, int digits)
{
    return QString::number(number).rightJustified(digits, '0');
}

QString sgtinText(const QByteArray& tagId, int format)
{
    bool ok = false;
    const SGTIN96 id = SGTIN96::fromEPC(tagId, &ok);
    if (!ok)
        return Invalid;

    const QString filter = QString::number(id.filter());
    // The partition decides how the digits are shared between company and item, so leading zeros
    // depend on it.
    const QString company = padded(id.companyPrefix(), SGTIN96::getCompanyPrefixDigitCount(id.partitionValue()));
    const QString item = padded(id.itemReference(), SGTIN96::getItemReferenceDigitCount(id.partitionValue()));
    const QString serial = padded(id.serialNumber(), SerialDigits);

    if (format == VisualId::Sgtin96)
        return QString("%1 %2.%3.<b>%4</b>").arg(filter, company, item, serial);
    if (format == VisualId::WostrinSgtin && id.companyPrefix() == WostrinCompanyPrefix)
        return QString("%1.%2.<b>%3</b>").arg(company, item, serial);
    // The last five digits are set apart: serial 123456789 becomes 1234.56789.
    if (format == VisualId::Fennar && id.filter() == FennarFilter && id.companyPrefix() == FennarCompanyPrefix)
        return QString("%1.%2.<b>%3.%4</b>")
            .arg(company, item, serial.chopped(FennarLowDigits), serial.right(FennarLowDigits));
    // The id was decoded but belongs to another company or filter, so its fields are still shown.
    return QString("<b>INVALID:</b> %1 %2.%3.%4").arg(filter, company, item, serial);
}

} // namespace

QString VisualId::of(const QByteArray& tagId, int format)
{
    switch (format) {
    case Niederoesterreich:
        return groupedHex(tagId, {5, 7, 7, 5});
    case WostrinHex:
        return groupedHex(tagId, {9, 3, 3, 3, 3, 3});
    case WostrinSgtin:
    case Fennar:
    case Sgtin96:
        return sgtinText(tagId, format);
    default:
        return Invalid;
    }
}
