#pragma once

#include "ImageRepository.h"
#include "Job.h"
#include "QkivTraceModule.h"
#include "Resource.h"

#include <QObject>

class QkivReaderInterface;

/// Knows the firmware, test firmware and bootloader images, files those that the user drops onto
/// the main window, and offers an update to a reader whose firmware is older than the newest image.
/// An image's name and revision decide its repository, not the folder in which it lies.
class FirmwareUpdateManager : public QObject, private QkivTraceModule
{
    Q_OBJECT

public:
    explicit FirmwareUpdateManager(QWidget* parentWidget, QObject* parent = nullptr);

    /// Takes in the files of the repository folders, and skips those that are no images.
    void init();
    bool insertFile(const QFileInfo& file, QString& errMsg);

    /// Empty when there is no such image.
    QFileInfo getImageFile(quint32 readerType, quint32 hardwareRevision, quint32 softwareRevision,
                           bool bootloader) const;
    ImagesByReaderType getAvailableSoftwareRevisions(const QSet<quint32>& readerTypes, quint32 hardwareRevision) const;
    ImagesByReaderType getAvailableTestSoftwareRevisions(const QSet<quint32>& readerTypes,
                                                         quint32 hardwareRevision) const;
    /// For the types that share the upper 24 bits with the given one, or with `all` the upper 16.
    ImagesByReaderType getAvailableBootloaderRevisions(quint32 readerType, quint32 hardwareRevision, bool all) const;

    void checkReaderForUpdates(const QkivReaderInterface* reader);

    static bool isTestFirmware(quint32 revision);

public slots:
    /// An image that is replaced goes only once the new one is in its place.
    void addFileRequest(const QFileInfo& file, bool& yesToAll, bool& result, QString& errMsg);

signals:
    void appendGlobalJob(JobType type, const QVariantList& params);

private:
    /// Checks the file and its name.
    static std::optional<FirmwareImage::Name> checkFile(const QFileInfo& file, QString& errMsg);
    /// The file's contents, if they begin with this header.
    static std::optional<QByteArray> parseFile(const QFileInfo& file, const FirmwareImageHeader& header,
                                               QString& errMsg);
    static Resource::ResourceType resourceTypeOf(const FirmwareImage::Name& name);

    std::optional<ImageInfo> findImage(const FirmwareImage::Name& name) const;
    QDateTime creationDateOf(const QFileInfo& file, const QByteArray& image) const;
    bool confirmReplacing(const FirmwareImage::Name& name, const QFileInfo& oldFile, const QFileInfo& newFile,
                          bool& yesToAll) const;
    bool importFile(const QFileInfo& file, const FirmwareImage::Name& name, QString& errMsg);
    void dumpRepository(const QString& heading, Resource::ResourceType type) const;

    QMap<Resource::ResourceType, ImageRepository> m_repositories;
    QWidget* m_parentWidget;
};
