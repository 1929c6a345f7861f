#pragma once

#include <QString>

class QWidget;
class QkivTraceModule;

/// The PDF documents that are installed beside the program.
namespace Manuals {

/// Hands the document to the desktop, or tells the user that this failed. The path begins at the
/// program's folder: "/doc/...".
void open(const QString& path, QWidget* parent, const QkivTraceModule& trace);

} // namespace Manuals
