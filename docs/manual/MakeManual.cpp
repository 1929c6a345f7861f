// Turns a Markdown file and its pictures into a PDF file, as a step of the build.

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int FontPoints = 10;
// In pixels of the screen, which the document scales to the page (about 800 wide).
constexpr double FullPictureWidth = 600;
constexpr double PictureScale = 0.6;
/// A picture narrower than this on the screen stands beside its text, at most so wide that no two
/// pictures fit side by side.
constexpr int FloatingBelow = 1000;
constexpr double FloatScale = 0.4;
constexpr double MaxFloatWidth = 310;
constexpr double FloatGap = 12;
constexpr double BlockSpacing = 6;
constexpr double SpaceAboveHeading = 18;
// An A4 page in pixels of the screen, and its margin of 2 cm.
constexpr QSizeF PageSize(793.7, 1122.5);
constexpr double PageMargin = 75.6;

QImage loadPicture(QTextDocument& document, const QString& name, const QDir& folder)
{
    const QImage picture(folder.filePath(name));
    if (picture.isNull())
        qCritical("Cannot read the picture %s", qUtf8Printable(name));
    else
        document.addResource(QTextDocument::ImageResource, QUrl(name), picture);
    return picture;
}

// A wide picture takes the width of the page; any other floats at the right of the paragraphs that
// follow it, so that no page is left half empty for want of room for a picture.
bool placePicture(QTextDocument& document, const QTextBlock& block, const QDir& folder)
{
    QTextImageFormat format = block.begin().fragment().charFormat().toImageFormat();
    const QImage picture = loadPicture(document, format.name(), folder);
    if (picture.isNull())
        return false;
    if (picture.width() >= FloatingBelow) {
        format.setWidth(qMin(FullPictureWidth, picture.width() * PictureScale));
        QTextCursor cursor(&document);
        cursor.setPosition(block.position());
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
        return true;
    }

    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QTextBlockFormat empty;
    empty.setLineHeight(0, QTextBlockFormat::FixedHeight);
    cursor.setBlockFormat(empty);

    const double width = qMin(MaxFloatWidth, picture.width() * FloatScale);
    QTextFrameFormat frame;
    frame.setPosition(QTextFrameFormat::FloatRight);
    frame.setWidth(QTextLength(QTextLength::FixedLength, width));
    frame.setLeftMargin(FloatGap);
    frame.setBottomMargin(FloatGap);
    cursor.insertFrame(frame);
    format.setWidth(width);
    format.setHeight(picture.height() * width / picture.width());
    cursor.insertImage(format);
    return true;
}

bool layOut(QTextDocument& document, const QDir& pictureFolder)
{
    QList<QTextBlock> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setTopMargin(format.headingLevel() > 0 ? SpaceAboveHeading : 0);
        format.setBottomMargin(BlockSpacing);
        QTextCursor(block).setBlockFormat(format);
        // A picture is a paragraph of its own.
        if (block.begin().fragment().charFormat().isImageFormat())
            pictures << block;
    }
    // From the end, so that the blocks before stay where they are.
    return std::all_of(pictures.rbegin(), pictures.rend(),
                       [&](const QTextBlock& block) { return placePicture(document, block, pictureFolder); });
}

/// The first block of text after a floating picture, past the empty one that held it.
QTextBlock textBeside(const QTextFrame* frame)
{
    QTextBlock block = frame->document()->findBlock(frame->lastPosition() + 1);
    while (block.isValid() && block.text().isEmpty())
        block = block.next();
    return block;
}

// A picture that finds no room left on its page floats onto the next, away from its text; the block
// in front of it, mostly its section's heading, then starts the next page.
void keepPicturesBesideTheirText(QTextDocument& document)
{
    document.setPageSize(PageSize);
    QTextFrameFormat root = document.rootFrame()->frameFormat();
    root.setMargin(PageMargin);
    document.rootFrame()->setFrameFormat(root);

    const auto pageOf = [&](double y) { return static_cast<int>(y / PageSize.height()); };
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        QAbstractTextDocumentLayout* layout = document.documentLayout();
        const QTextBlock text = textBeside(frame);
        QTextBlock before = document.findBlock(frame->firstPosition() - 1);
        while (before.isValid() && before.text().isEmpty())
            before = before.previous();
        if (!text.isValid() || !before.isValid())
            continue;
        const int page = pageOf(layout->frameBoundingRect(frame).top());
        if (page == pageOf(layout->blockBoundingRect(text).top()) &&
            page == pageOf(layout->blockBoundingRect(before).top()))
            continue;
        QTextBlockFormat format = before.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(before).setBlockFormat(format);
    }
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
    keepPicturesBesideTheirText(document);
    if (!writePdf(document, arguments.last())) {
        qCritical("Cannot write %s", qUtf8Printable(arguments.last()));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
