#include "ImageTreeWidget.h"

#include "QkivReaderIdentity.h"

#include <QLinearGradient>
#include <QScrollBar>

namespace {

constexpr int FirstColumnWidth = 200;
constexpr int TypeRowExtraPoints = 2;
constexpr int ImageRole = Qt::UserRole; // the reader type in the upper half, the revision in the lower
constexpr int RevisionBits = 32;

struct Fade
{
    QRgb from;
    int height;
};
constexpr Fade InstalledFade{qRgb(12, 8, 92), 60};
constexpr Fade OtherFade{qRgb(150, 153, 162), 45};

QBrush toBrush(const Fade& fade)
{
    QLinearGradient gradient(0, 0, 0, fade.height);
    gradient.setColorAt(0, fade.from);
    gradient.setColorAt(1, Qt::white);
    return gradient;
}

void makeHeading(QTreeWidgetItem* row, int extraPoints = 0)
{
    QFont font = row->treeWidget()->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + extraPoints);
    row->setFont(0, font);
    row->setFirstColumnSpanned(true);
    row->setExpanded(true);
}

} // namespace

void ImageTreeWidget::fill(const ImagesByReaderType& images, const Image& installed, const Labels& labels)
{
    clear();
    setHeaderLabels({labels.caption, QString("")});
    setColumnWidth(0, FirstColumnWidth);

    for (auto type = images.begin(); type != images.end(); ++type) {
        if (type->isEmpty())
            continue;
        QTreeWidgetItem* typeRow = addTypeRow(type.key(), labels);
        for (auto image = type->begin(); image != type->end(); ++image)
            addRevisionRow(typeRow, {type.key(), image.key()}, *image, installed, labels);
    }

    // A large font widens the window instead of cutting the file names.
    setMinimumWidth(FirstColumnWidth + sizeHintForColumn(1) + verticalScrollBar()->sizeHint().width() +
                    2 * frameWidth());

    if (topLevelItemCount() == 1)
        setCurrentItem(topLevelItem(0)->child(0));
    else
        collapseAll();
    setFocus();
}

std::optional<ImageTreeWidget::Image> ImageTreeWidget::selectedImage() const
{
    const QTreeWidgetItem* row = selectedItems().value(0);
    if (!row || !row->parent())
        return std::nullopt;
    const quint64 key = row->data(0, ImageRole).toULongLong();
    return Image{static_cast<quint32>(key >> RevisionBits), static_cast<quint32>(key)};
}

QTreeWidgetItem* ImageTreeWidget::addTypeRow(quint32 readerType, const Labels& labels)
{
    QString text = QkivGlobal::readerTypeToString(readerType);
    if (labels.withApplicationNames)
        text += " - " + QkivGlobal::applicationToString(readerType);

    auto* row = new QTreeWidgetItem(this, QStringList(text));
    row->setBackground(0, Qt::black);
    row->setForeground(0, Qt::white);
    row->setTextAlignment(0, Qt::AlignCenter);
    makeHeading(row, TypeRowExtraPoints);
    return row;
}

void ImageTreeWidget::addRevisionRow(QTreeWidgetItem* typeRow, const Image& image, const ImageInfo& info,
                                     const Image& installed, const Labels& labels)
{
    const bool sameRevision = image.revision == installed.revision;
    const bool isInstalled = sameRevision && image.readerType == installed.readerType;
    const quint64 key = quint64{image.readerType} << RevisionBits | image.revision;

    auto* row = new QTreeWidgetItem;
    row->setText(0, labels.revisionText(image.revision) + (sameRevision ? " - " + tr("installed") : QString()));
    row->setData(0, ImageRole, key);
    row->setBackground(0, toBrush(isInstalled ? InstalledFade : OtherFade));
    if (isInstalled)
        row->setForeground(0, Qt::white);

    const QStringList details[] = {
        {tr("File Name"), info.fileInfo.fileName()},
        {tr("Size"), tr("%L1 byte").arg(info.fileInfo.size())},
        {tr("Last Modified"), info.creationDate.toString()},
    };
    for (const QStringList& cells : details)
        (new QTreeWidgetItem(row, cells))->setData(0, ImageRole, key);

    typeRow->insertChild(0, row);
    makeHeading(row);
}
