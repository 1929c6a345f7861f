// Turns a Markdown file and its pictures into a PDF file, as a step of the build.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdlib>

namespace {

constexpr int FontPoints = 10;
// In pixels of the screen, which the document scales to the page.
constexpr double MaxPictureWidth = 600;
constexpr double PictureScale = 0.6;
constexpr double BlockSpacing = 6;
constexpr double SpaceAboveHeading = 18;

bool loadPicture(QTextDocument& document, const QTextFragment& fragment, const QDir& folder)
{
    QTextImageFormat format = fragment.charFormat().toImageFormat();
    const QImage picture(folder.filePath(format.name()));
    if (picture.isNull()) {
        qCritical("Cannot read the picture %s", qUtf8Printable(format.name()));
        return false;
    }
    document.addResource(QTextDocument::ImageResource, QUrl(format.name()), picture);
    format.setWidth(qMin(MaxPictureWidth, picture.width() * PictureScale));

    QTextCursor cursor(&document);
    cursor.setPosition(fragment.position());
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    cursor.setCharFormat(format);
    return true;
}

bool layOut(QTextDocument& document, const QDir& pictureFolder)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setTopMargin(format.headingLevel() > 0 ? SpaceAboveHeading : 0);
        format.setBottomMargin(BlockSpacing);
        QTextCursor(block).setBlockFormat(format);

        // A picture is a paragraph of its own.
        const QTextFragment first = block.begin().fragment();
        if (first.charFormat().isImageFormat() && !loadPicture(document, first, pictureFolder))
            return false;
    }
    return true;
}

bool writePdf(const QTextDocument& document, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins({});
    writer.setTitle(document.begin().text());
    document.print(&writer);
    return file.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    QFile source(arguments.value(1));
    if (arguments.size() != 3 || !source.open(QIODevice::ReadOnly)) {
        qCritical("usage: make-manual MARKDOWN PDF");
        return EXIT_FAILURE;
    }

    QTextDocument document;
    document.setDefaultFont(QFont("DejaVu Sans", FontPoints));
    document.setMarkdown(QString::fromUtf8(source.readAll()));
    if (!layOut(document, QFileInfo(source).dir()))
        return EXIT_FAILURE;
    if (!writePdf(document, arguments.last())) {
        qCritical("Cannot write %s", qUtf8Printable(arguments.last()));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
