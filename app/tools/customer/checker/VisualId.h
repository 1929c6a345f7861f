#pragma once

#include <QByteArray>
#include <QString>

/// The number that is printed on a tag, decoded from its id.
namespace VisualId {

/// In the order of the checker's choice; the cache holds these numbers.
enum Format {
    Niederoesterreich,
    WostrinHex,
    WostrinSgtin,
    Fennar,
    Sgtin96,
};

/// Rich text. It begins with "INVALID" when the id does not fit the format, or there is no such format.
QString of(const QByteArray& tagId, int format);

} // namespace VisualId
