#pragma once

#include <QString>

/// Helpers for texts.
namespace QkivGlobal {

/// The text with a line feed after every `width` characters, also at its very end.
QString getWrappedString(const QString& text, int width);

} // namespace QkivGlobal
