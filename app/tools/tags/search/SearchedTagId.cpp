/*
 * Settles in the constructor whether reads compare by bytes or by text, so that matches() needs a
 * single comparison.
 */
#include "SearchedTagId.h"

#include "QkivBytes.h"
#include "QkivTagReadEvent.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int MaxDigitsOfAByte = 2;

bool isHexDigit(QChar c)
{
    // The limit comes first: isxdigit() is defined only for values of an unsigned char, and
    // toLatin1() cannot represent every character.
    return c.unicode() < 0x80 && std::isxdigit(static_cast<unsigned char>(c.toLatin1()));
}

/// Every group between the "-" holds one or two hexadecimal digits and nothing else.
bool groupsAreBytes(const QString& text)
{
    // Empty groups are kept, so that an empty text or "E2--01" fails the test.
    const QVector<QStringRef> groups = text.splitRef(QLatin1Char('-'));
    return std::all_of(groups.cbegin(), groups.cend(), [](const QStringRef& group) {
        return !group.isEmpty() && group.size() <= MaxDigitsOfAByte &&
               std::all_of(group.cbegin(), group.cend(), isHexDigit);
    });
}

} // namespace

SearchedTagId::SearchedTagId(const QString& text)
    : m_text(text)
{
    bool parsed = false;
    const QByteArray bytes = QkivGlobal::stringToBytes(text, &parsed);
    // E2-0-1 has groups of two, one and one digits and goes by its bytes; E2-001 has a group of
    // three and goes by its text.
    m_byBytes = parsed && groupsAreBytes(text);
    if (m_byBytes)
        m_bytes = bytes;
}

bool SearchedTagId::matches(const QkivGlobal::TagReadEvent& read) const
{
    return m_byBytes ? read.tagIdBytes == m_bytes : read.tagId == m_text;
}
