/*
 * Applies a script's `id` by setting it and reading it back, so a chip that alters the id makes
 * the value fail.
 */
#include "TagChip.h"

#include "ScriptFields.h"

namespace Sim {

void TagChip::configure(ScriptFields& fields)
{
    if (const auto value = fields.take("id")) {
        const QByteArray wanted = value->bytes();
        setId(wanted);
        if (id() != wanted || wanted.size() > QkivByteWriter::MaxBlobSize)
            value->fail(QString("this chip cannot have an id of %1 bytes").arg(wanted.size()));
    }
}

} // namespace Sim
