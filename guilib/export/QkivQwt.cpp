/*
 * Saves a plot as a PDF, SVG, Postscript or image file under a name the user picks.
 * askForFileName() makes sure that the name ends in a suffix from plotFilters(), because that
 * suffix selects the output format. render() then produces the complete content in a scratch
 * folder, and only a non-empty result is written to the chosen file.
 */
#include "QkivQwt.h"

#include "PlainMessageBox.h"
#include "QkivFileExport.h"

#include <QFileDialog>
#include <QImageWriter>
#include <QTemporaryDir>

#include <qwt_plot.h>
#include <qwt_plot_renderer.h>

namespace {

// At 85 dpi, an image of this size has about 1004 x 669 pixels (300 / 25.4 * 85 by 200 / 25.4 *
// 85).
constexpr QSizeF DocumentSizeMm(300, 200);
constexpr int DocumentDpi = 85;

struct Filter
{
    QString title;
    QStringList suffixes;
    QString defaultSuffix;

    // Gives the form that QFileDialog expects, such as "PDF Documents (*.pdf)", with a space
    // between several patterns.
    QString text() const { return title + " (*." + suffixes.join(" *.") + ')'; }
};

QList<Filter> plotFilters()
{
    QList<Filter> filters = {
        {QkivQwt::tr("PDF Documents"), {"pdf"}, "pdf"},
        {QkivQwt::tr("SVG Documents"), {"svg"}, "svg"},
        {QkivQwt::tr("Postscript Documents"), {"ps"}, "ps"},
    };
    // The image formats depend on the plugins that Qt finds at run time; without any, the filter
    // is left out.
    QStringList imageSuffixes;
    for (const QByteArray& format : QImageWriter::supportedImageFormats())
        imageSuffixes.append(QString::fromLatin1(format));
    if (!imageSuffixes.isEmpty())
        filters.append({QkivQwt::tr("Images"), imageSuffixes, "png"});
    return filters;
}

/// Empty if the format cannot be rendered. The renderer reports no failure, so it works on a
/// scratch file, where an older file cannot be mistaken for its result.
QByteArray render(QwtPlot* plot, const QString& suffix)
{
    // Deleted with its content on return, so the result is handed back as bytes.
    const QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    QFile file(folder.filePath("plot." + suffix));
    QwtPlotRenderer().renderDocument(plot, file.fileName(), DocumentSizeMm, DocumentDpi);
    // If the renderer made no file, opening it fails and the result is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

bool QkivQwt::savePlotToFile(QwtPlot* plot, QWidget* parent, const QString& caption, const QString& proposedFile,
                             QString& fileName)
{
    const QString chosen = askForFileName(parent, caption, proposedFile);
    if (chosen.isEmpty())
        return false;

    // Rendered before the chosen file is touched, so a format that fails leaves an older file as
    // it was.
    const QByteArray content = render(plot, QFileInfo(chosen).suffix());
    if (content.isEmpty()) {
        PlainMessageBox::critical(parent, tr("Error"), tr("Could not write the plot in this format."));
        return false;
    }
    if (!QkivGlobal::writeFileOrReport(parent, chosen, content))
        return false;
    fileName = chosen;
    return true;
}

QString QkivQwt::askForFileName(QWidget* parent, const QString& caption, const QString& proposedFile)
{
    const QList<Filter> filters = plotFilters();
    QStringList filterTexts;
    QStringList knownSuffixes;
    for (const Filter& filter : filters) {
        filterTexts.append(filter.text());
        knownSuffixes.append(filter.suffixes);
    }

    QString chosenFilter;
    QString name = QFileDialog::getSaveFileName(parent, caption, proposedFile, filterTexts.join(";;"), &chosenFilter);
    // What follows the last dot of a name such as "Sweep_10.0.0.7" is no suffix.
    if (name.isEmpty() || knownSuffixes.contains(QFileInfo(name).suffix(), Qt::CaseInsensitive))
        return name;

    name += '.' + filters.value(filterTexts.indexOf(chosenFilter), filters.first()).defaultSuffix;
    // The dialog has checked only the name without the suffix.
    const QString question = tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(name).fileName());
    // Any answer but Yes returns an empty name, which savePlotToFile() treats like a cancelled
    // dialog.
    if (QFileInfo::exists(name) && PlainMessageBox::question(parent, caption, question) != QMessageBox::Yes)
        return {};
    return name;
}
