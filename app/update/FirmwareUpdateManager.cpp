#include "FirmwareUpdateManager.h"

#include "Jobs.h"
#include "PlainMessageBox.h"
#include "QkivReaderInterface.h"

namespace {

constexpr auto InvalidFileText = "The file is no valid firmware file.";
constexpr auto AddedText = "The firmware file was successfully added to the repository.";

bool isSameFile(const QString& first, const QString& second)
{
    const QString path = QFileInfo(first).canonicalFilePath();
    return !path.isEmpty() && path == QFileInfo(second).canonicalFilePath();
}

} // namespace

FirmwareUpdateManager::FirmwareUpdateManager(QWidget* parentWidget, QObject* parent)
    : QObject(parent)
    , QkivTraceModule("UpdateManager")
    , m_parentWidget(parentWidget)
{
    connect(Resource::d, &Resource::addFileRequest, this, &FirmwareUpdateManager::addFileRequest, Qt::DirectConnection);
}

void FirmwareUpdateManager::init()
{
    const auto insertFiles = [this](const QList<QFileInfo>& files) {
        QString ignored;
        for (const QFileInfo& file : files)
            insertFile(file, ignored);
    };
    insertFiles(Resource::d->firmwareFiles());
    dumpRepository("Firmware repository:", Resource::FirmwareResource);
    insertFiles(Resource::d->testFirmwareFiles());
    insertFiles(Resource::d->bootloaderFiles());
    dumpRepository("Bootloader repository:", Resource::BootloaderResource);
}

bool FirmwareUpdateManager::insertFile(const QFileInfo& file, QString& errMsg)
{
    const auto name = checkFile(file, errMsg);
    const auto image = name ? parseFile(file, name->header, errMsg) : std::nullopt;
    if (!image)
        return false;
    m_repositories[resourceTypeOf(*name)].insert(name->header, {file, creationDateOf(file, *image)});
    return true;
}

QFileInfo FirmwareUpdateManager::getImageFile(quint32 readerType, quint32 hardwareRevision, quint32 softwareRevision,
                                              bool bootloader) const
{
    const auto image = findImage({{hardwareRevision, softwareRevision, readerType}, bootloader});
    return image ? image->fileInfo : QFileInfo();
}

ImagesByReaderType FirmwareUpdateManager::getAvailableSoftwareRevisions(const QSet<quint32>& readerTypes,
                                                                        quint32 hardwareRevision) const
{
    return m_repositories[Resource::FirmwareResource].revisions(readerTypes, hardwareRevision);
}

ImagesByReaderType FirmwareUpdateManager::getAvailableTestSoftwareRevisions(const QSet<quint32>& readerTypes,
                                                                            quint32 hardwareRevision) const
{
    return m_repositories[Resource::TestFirmwareResource].revisions(readerTypes, hardwareRevision);
}

ImagesByReaderType FirmwareUpdateManager::getAvailableBootloaderRevisions(quint32 readerType, quint32 hardwareRevision,
                                                                          bool all) const
{
    const quint32 mask = all ? ImageRepository::AnyVariantMask : ImageRepository::AnyApplicationMask;
    return m_repositories[Resource::BootloaderResource].revisionsOfSimilarTypes(readerType, mask, hardwareRevision);
}

void FirmwareUpdateManager::checkReaderForUpdates(const QkivReaderInterface* reader)
{
    if (reader->currentSystem() == QkivGlobal::SYSTEM_BOOTLOADER)
        return;
    const ImagesByRevision images = m_repositories.value(Resource::FirmwareResource)
                                        .revisions(reader->readerTypeExact(), reader->hardwareRevision());
    if (images.isEmpty() || reader->softwareRevision() >= images.lastKey())
        return;

    const QString readerId = reader->readerId(); // the reader may go while the question is open
    const auto answer = PlainMessageBox::question(
        m_parentWidget, tr("Update available"),
        tr("A newer firmware version is available for the attached reader. Do you want to update the reader now?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::Yes) {
        Jobs::request(this, Jobs::stopScan());
        Jobs::request(this, Jobs::switchReaderToBootloaderAndShowDialog(readerId));
    }
}

bool FirmwareUpdateManager::isTestFirmware(quint32 revision)
{
    return (revision & QkivGlobal::TestBuildBit) != 0;
}

void FirmwareUpdateManager::addFileRequest(const QFileInfo& file, bool& yesToAll, bool& result, QString& errMsg)
{
    if (result)
        return;
    const auto name = checkFile(file, errMsg);
    const auto image = name ? parseFile(file, name->header, errMsg) : std::nullopt;
    if (!image)
        return;
    // A cut download must not take the place of a whole image.
    if (FirmwareImage::bodyEnd(*image) > image->size()) {
        errMsg = InvalidFileText;
        return;
    }

    const auto old = findImage(*name);
    if (old && !confirmReplacing(*name, old->fileInfo, file, yesToAll)) {
        errMsg = "File should not be replaced.";
        return;
    }
    const QString oldPath = old ? old->fileInfo.absoluteFilePath() : QString();
    result = isSameFile(oldPath, file.absoluteFilePath()) || importFile(file, *name, errMsg);
    if (!result)
        return;
    errMsg = AddedText;
    if (old && !isSameFile(oldPath, findImage(*name)->fileInfo.absoluteFilePath()))
        QFile::remove(oldPath);
}

std::optional<FirmwareImage::Name> FirmwareUpdateManager::checkFile(const QFileInfo& file, QString& errMsg)
{
    std::optional<FirmwareImage::Name> name;
    if (!file.exists()) {
        errMsg = "The file does not exist.";
    } else if (!file.isFile()) {
        errMsg = "The data type is not a file.";
    } else if (!file.isReadable()) {
        errMsg = "The file is not readable.";
    } else if (file.completeSuffix() != "kiv") {
        errMsg = "Unkown file type.";
    } else {
        name = FirmwareImage::parseName(file.baseName());
        errMsg = name ? "No error." : InvalidFileText;
    }
    return name;
}

std::optional<QByteArray> FirmwareUpdateManager::parseFile(const QFileInfo& file, const FirmwareImageHeader& header,
                                                           QString& errMsg)
{
    const auto image = FirmwareImage::readFile(file.absoluteFilePath());
    const bool matches = image && image->startsWith(header.toBytes());
    errMsg = matches ? "No error" : InvalidFileText;
    return matches ? image : std::nullopt;
}

Resource::ResourceType FirmwareUpdateManager::resourceTypeOf(const FirmwareImage::Name& name)
{
    if (name.isBootloader)
        return Resource::BootloaderResource;
    return isTestFirmware(name.header.softwareRevision) ? Resource::TestFirmwareResource : Resource::FirmwareResource;
}

std::optional<ImageInfo> FirmwareUpdateManager::findImage(const FirmwareImage::Name& name) const
{
    return m_repositories[resourceTypeOf(name)].find(name.header);
}

QDateTime FirmwareUpdateManager::creationDateOf(const QFileInfo& file, const QByteArray& image) const
{
    const qint64 bodyEnd = FirmwareImage::bodyEnd(image);
    if (bodyEnd >= image.size())
        return file.lastModified();

    trc(0, QString("Image size: %1").arg(image.size()));
    trc(0, QString("Read size: %1").arg(FirmwareImage::bodyLength(image)));
    trc(0, QString("Read size + 65: %1").arg(bodyEnd));
    std::optional<quint32> seconds;
    for (const FirmwareImage::TrailerField& field : FirmwareImage::trailer(image)) {
        if (field.tag == FirmwareImage::TrailerField::Version) {
            trc(1, [&] { return QString("Version is: %1").arg(field.value); });
        } else {
            seconds = field.value;
            trc(1, [&] { return "Creation Date is: " + QDateTime::fromSecsSinceEpoch(field.value).toString(); });
        }
    }
    return seconds ? QDateTime::fromSecsSinceEpoch(*seconds) : QDateTime();
}

bool FirmwareUpdateManager::confirmReplacing(const FirmwareImage::Name& name, const QFileInfo& oldFile,
                                             const QFileInfo& newFile, bool& yesToAll) const
{
    if (yesToAll)
        return true;
    const QString kind = name.isBootloader ? "bootloader" : "firmware";
    const QString text =
        tr("The %1 repository already contains the %2 for the reader type %3 with the hardware revision %4 and the "
           "software revision %5. \n\nOld file from: %6\nNew file from: %7\n\nDo you want to replace the firmware "
           "file?")
            .arg(kind, kind, ImageRepository::keyText(name.header.readerType),
                 ImageRepository::keyText(name.header.hardwareRevision),
                 ImageRepository::keyText(name.header.softwareRevision), oldFile.lastModified().toString(),
                 newFile.lastModified().toString());
    const auto answer =
        PlainMessageBox::question(m_parentWidget, tr("Add Firmware File"), text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll, QMessageBox::Yes);
    yesToAll = answer == QMessageBox::YesToAll;
    return yesToAll || answer == QMessageBox::Yes;
}

bool FirmwareUpdateManager::importFile(const QFileInfo& file, const FirmwareImage::Name& name, QString& errMsg)
{
    const Resource::ResourceType type = resourceTypeOf(name);
    const QString subFolder = ImageRepository::keyText(name.header.readerType);
    const QString target = Resource::folderOf(type, subFolder) + '/' + file.fileName();
    if (isSameFile(file.absoluteFilePath(), target))
        return insertFile(QFileInfo(target), errMsg);

    // The copy moves a file of the same name aside, which a left-over backup would prevent.
    const QString backup = Resource::backupOf(target);
    const bool replacesTarget = QFile::exists(target);
    if (replacesTarget)
        QFile::remove(backup);

    QFileInfo copy;
    if (!Resource::d->copyFileToResource(file, type, subFolder, copy)) {
        errMsg = "The firmware file could not be copied.";
        return false;
    }
    if (insertFile(copy, errMsg)) {
        QFile::remove(backup);
        return true;
    }
    errMsg = "Error on import file " + copy.fileName() + ": " + errMsg;
    error(errMsg);
    QFile::remove(target);
    if (replacesTarget)
        QFile::rename(backup, target);
    return false;
}

void FirmwareUpdateManager::dumpRepository(const QString& heading, Resource::ResourceType type) const
{
    trc(2, heading);
    for (const QString& line : m_repositories[type].listing())
        trc(2, line);
}
