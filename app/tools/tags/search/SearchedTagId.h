#pragma once

#include <QByteArray>
#include <QString>

namespace QkivGlobal {
struct TagReadEvent;
}

/// The id that the tag search looks for, and whether a read is one of it. An id whose every group
/// has one or two hexadecimal digits compares by its bytes, so that E2-0-1 finds E2-00-01. Any other
/// id compares as text with the read's id: a longer group stands for no single byte.
class SearchedTagId
{
public:
    SearchedTagId() = default;
    /// The id as the user typed it, in upper case.
    explicit SearchedTagId(const QString& text);

    bool matches(const QkivGlobal::TagReadEvent& read) const;

private:
    QString m_text;
    QByteArray m_bytes;
    bool m_byBytes = false;
};
