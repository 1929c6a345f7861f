#include "Manuals.h"

#include "PlainMessageBox.h"
#include "QkivTraceModule.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

void Manuals::open(const QString& path, QWidget* parent, const QkivTraceModule& trace)
{
    const QString file = QCoreApplication::applicationDirPath() + path;
    trace.trc(1, "Opening " + file);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        PlainMessageBox::warning(parent, "User Manual",
                                 "Could not open User Manual. Please ensure that a PDF reader is installed!");
}
