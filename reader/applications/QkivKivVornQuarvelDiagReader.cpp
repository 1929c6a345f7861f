/*
 * Reads and writes the application's search settings and controls its automatic search. Getter and
 * setter share one field order, so a change to one needs the same change in the other. Starting
 * and stopping send a bare command code, whereas the results come from a query whose reply is
 * unpacked here.
 */
#include "QkivKivVornQuarvelDiagReader.h"

using namespace QkivGlobal;

namespace {
constexpr uchar StartSearchCode = 0x02;
constexpr uchar StopSearchCode = 0x03;
constexpr uchar SearchResultsCode = 0x04;
} // namespace

Result QkivKivVornQuarvelDiagReader::getSettings(SETTINGS& settings)
{
    return readApplicationSettings(settings, [](QkivByteReader& in, SETTINGS& answer) {
        answer.startAutomatic = in.flag();
        answer.useFilter = in.flag();
        answer.filterMemBank = in.u8();
        answer.filterAddress = in.u16();
        answer.filterMask = in.blob();
        answer.passwd = in.raw(Kiv::PasswordSize);
        answer.timeout = in.u16();
        answer.threshold1 = in.u16();
        answer.threshold2 = in.u16();
    });
}

Result QkivKivVornQuarvelDiagReader::setSettings(const SETTINGS& settings)
{
    // Both sizes are checked before anything is sent. An empty mask passes, but a default SETTINGS
    // is refused because its password is empty.
    if (settings.filterMask.size() > MaxFilterMaskSize || settings.passwd.size() != Kiv::PasswordSize)
        return invalidArgument();
    // The blob form mirrors in.blob() in getSettings; the password has a fixed size and goes out
    // as it is.
    const QByteArray mask = QkivByteWriter().blob(settings.filterMask).bytes();
    return writeApplicationSettings(settings.startAutomatic, settings.useFilter, settings.filterMemBank,
                                    settings.filterAddress, mask, settings.passwd, settings.timeout,
                                    settings.threshold1, settings.threshold2);
}

Result QkivKivVornQuarvelDiagReader::startAutomaticSearch()
{
    return sendApplicationCommand(StartSearchCode);
}

Result QkivKivVornQuarvelDiagReader::stopAutomaticSearch()
{
    return sendApplicationCommand(StopSearchCode);
}

Result QkivKivVornQuarvelDiagReader::getAutomaticSearchResults(uchar& count, QByteArray& id)
{
    QByteArray rest;
    const Result result = unpackReply(askApplication(SearchResultsCode), count, rest);
    // With a count of 0 there is no id to parse, so a successful reply leaves id as it was.
    if (result != RES_OK || count == 0)
        return result;
    QkivByteReader in(rest);
    const QByteArray answer = in.blob();
    // The id is decoded into a local first, so a malformed reply does not overwrite the caller's
    // value.
    if (!in.ok())
        return RES_ERROR;
    id = answer;
    return RES_OK;
}
