/*
 * Reads the kind of link from script fields and builds the matching one.
 */
#include "LinkSpec.h"

#include "LoopbackLink.h"
#include "ScriptFields.h"
#include "TerminalLink.h"

namespace Sim {
namespace {

QMap<QString, LinkSpec::Kind> kindsByName()
{
    return {{"tcp", LinkSpec::Kind::Tcp}, {"serial", LinkSpec::Kind::Serial}};
}

} // namespace

void LinkSpec::configure(ScriptFields& fields)
{
    if (const auto name = fields.take("link"))
        kind = name->oneOf(kindsByName());
    // The kind must be settled first, as it decides which field is taken: a path given for a TCP
    // link is left unread.
    if (kind == Kind::Tcp)
        fields.read("port", port);
    else
        fields.read("path", path);
}

QString LinkSpec::kindName() const
{
    return kindsByName().key(kind);
}

std::unique_ptr<DeviceLink> LinkSpec::create() const
{
    if (kind == Kind::Tcp)
        return std::make_unique<LoopbackLink>(port);
    return std::make_unique<TerminalLink>(path);
}

} // namespace Sim
