/*
 * Adds a scripted search to the settings application: a start or stop request rewinds the poll
 * counter, and each poll during a search returns the next prepared reply.
 */
#include "DiagnosticApplication.h"

#include <algorithm>

namespace Sim {

namespace {
constexpr quint8 StartSearch = 0x02;
constexpr quint8 StopSearch = 0x03;
constexpr quint8 GetResults = 0x04;

constexpr int BytesBeforeMask = 5;
constexpr int MaxMaskSize = 32;
constexpr int BytesBehindMask = 10;
} // namespace

void DiagnosticApplication::configure(ScriptFields& fields)
{
    SettingsApplication::configure(fields);
    if (const auto results = fields.take("searchResults")) {
        searchResults.clear();
        for (const ScriptValue& result : results->items())
            searchResults << result.bytes();
    }
}

bool DiagnosticApplication::fitsRecord(const QByteArray& record) const
{
    QkivByteReader fields(record);
    fields.raw(BytesBeforeMask);
    // The mask's length varies, so the tail is checked by what remains: after 5 bytes and a mask
    // of up to 32, exactly 10 must be left.
    return fields.blob().size() <= MaxMaskSize && fields.remaining() == BytesBehindMask;
}

DeviceReply DiagnosticApplication::serveOwn(quint8 code)
{
    switch (code) {
    case StartSearch:
    case StopSearch:
        searching = code == StartSearch;
        m_polls = 0;
        return Status::Ok;
    case GetResults:
        if (!searching || searchResults.isEmpty())
            return QkivByteWriter().u8(0);
        // With three results the polls use the indexes 0, 1, 2, 2 and so on; the isEmpty() check
        // above keeps the index from becoming -1.
        return searchResults.at(std::min(m_polls++, searchResults.size() - 1));
    default:
        return Status::UnknownCommand;
    }
}

} // namespace Sim
