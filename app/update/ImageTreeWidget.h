#pragma once

#include "ImageRepository.h"

#include <QTreeWidget>

/// Lists images: a row for each reader type that has some, its revisions below it with the newest
/// on top, and each image's name, size and date below those.
class ImageTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    struct Image
    {
        quint32 readerType = 0;
        quint32 revision = 0;
    };

    struct Labels
    {
        QString caption;
        QString (*revisionText)(quint32 revision);
        bool withApplicationNames;
    };

    using QTreeWidget::QTreeWidget;

    /// Selects the newest image if all are for one reader type.
    void fill(const ImagesByReaderType& images, const Image& installed, const Labels& labels);
    /// Empty unless a revision row or one of its details is selected.
    std::optional<Image> selectedImage() const;

private:
    QTreeWidgetItem* addTypeRow(quint32 readerType, const Labels& labels);
    static void addRevisionRow(QTreeWidgetItem* typeRow, const Image& image, const ImageInfo& info,
                               const Image& installed, const Labels& labels);
};
