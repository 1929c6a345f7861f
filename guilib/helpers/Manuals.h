#pragma once

#include <QString>

class QWidget;
class QkivTraceModule;

/// The PDF documents that are installed beside the program.
namespace Manuals {

/// Hands the document to the desktop's viewer, or tells the user which file could not be opened and
/// why: at once when it is missing, later when the desktop gives up on it. The path begins at the
/// program's folder: "/doc/...".
void open(const QString& path, QWidget* parent, const QkivTraceModule& trace);

} // namespace Manuals
