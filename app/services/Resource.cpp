#include "Resource.h"

#include "ConfigFiles.h"

#include <QDir>
#include <QUrl>

Resource* Resource::d = nullptr;
QString Resource::_soundFilePath;
QString Resource::_firmwareFilePath;
QString Resource::_testFirmwareFilePath;
QString Resource::_bootloaderFilePath;

namespace {

struct Repository
{
    const char* name;
    const char* suffix;
    QString* path;
};

// Indexed by Resource::ResourceType.
constexpr Repository Repositories[] = {
    {"SoundRepository", "wav", &Resource::_soundFilePath},
    {"FirmwareRepository", "kiv", &Resource::_firmwareFilePath},
    {"TestFirmwareRepository", "kiv", &Resource::_testFirmwareFilePath},
    {"BootloaderRepository", "kiv", &Resource::_bootloaderFilePath},
};

constexpr int TraceLabelWidth = 25;
constexpr QDir::Filters FilesAndFolders = QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot;

/// The system-wide folder where it exists or can be created, which an ordinary user cannot do.
QString repositoryRoot()
{
    const QString systemFolder = ConfigFiles::folder(QSettings::SystemScope);
    return QDir().mkpath(systemFolder) ? systemFolder : ConfigFiles::folder(QSettings::UserScope);
}

/// False for a folder that is missing or that a link has led back to.
bool enterOnce(const QDir& folder, QSet<QString>& visited)
{
    const QString realPath = folder.canonicalPath();
    if (!folder.exists() || visited.contains(realPath))
        return false;
    visited.insert(realPath);
    return true;
}

} // namespace

void Resource::initInstance(QObject* parent)
{
    d = new Resource(parent);
    d->init();
}

Resource::Resource(QObject* parent)
    : QObject(parent)
    , QkivTraceModule("Resource")
{
    qRegisterMetaType<ResourceType>("Resource::ResourceType");
    const QString root = repositoryRoot();
    for (const Repository& repository : Repositories) {
        *repository.path = root + '/' + repository.name;
        trc(0, (QString(repository.name) + ':').leftJustified(TraceLabelWidth) + *repository.path);
    }
}

Resource::~Resource()
{
    if (d == this)
        d = nullptr;
}

void Resource::init()
{
    for (int type = 0; type < RepositoryCount; ++type) {
        QDir().mkpath(*Repositories[type].path);
        listRepository(static_cast<ResourceType>(type));
    }
}

void Resource::listRepository(ResourceType type)
{
    m_files[type] = searchResourceFolders(*Repositories[type].path, {Repositories[type].suffix});
}

QList<QFileInfo> Resource::searchResourceFolders(const QString& path, const QStringList& suffixes) const
{
    QSet<QString> visited;
    QList<QFileInfo> files;
    collectFiles(path, suffixes, visited, files);
    return files;
}

void Resource::collectFiles(const QString& path, const QStringList& suffixes, QSet<QString>& visited,
                            QList<QFileInfo>& files) const
{
    const QDir folder(path);
    if (!enterOnce(folder, visited))
        return;
    trc(2, "Searching for resource files at path: " + folder.absolutePath());
    for (const QFileInfo& entry : folder.entryInfoList(FilesAndFolders, QDir::Name)) {
        trc(5, " Investigating file " + entry.fileName());
        if (entry.isDir())
            collectFiles(entry.absoluteFilePath(), suffixes, visited, files);
        else if (suffixes.contains(entry.suffix()))
            files.append(entry);
    }
}

void Resource::startImport()
{
    m_yesToAll = false;
}

void Resource::tryAddUrlToResource(const QUrl& url, QString& report, uint& filesFound, uint& filesAdded)
{
    filesFound = 0;
    filesAdded = 0;
    const QFileInfo item(url.toLocalFile());
    if (!item.exists()) {
        report = tr("The given data source does not exist.");
    } else if (item.isDir()) {
        searchFolderForFilesToAdd(item.absoluteFilePath(), 0, report, filesFound, filesAdded);
    } else if (item.isFile()) {
        ++filesFound;
        if (tryAddFileToResource(item, report))
            ++filesAdded;
    }
}

bool Resource::tryAddFileToResource(const QFileInfo& file, QString& message)
{
    bool result = false;
    emit addFileRequest(file, m_yesToAll, result, message);
    return result;
}

void Resource::searchFolderForFilesToAdd(const QString& folder, uint depth, QString& report, uint& filesFound,
                                         uint& filesAdded)
{
    QSet<QString> visited;
    offerFolder(folder, depth, visited, report, filesFound, filesAdded);
}

void Resource::offerFolder(const QString& folder, uint depth, QSet<QString>& visited, QString& report, uint& filesFound,
                           uint& filesAdded)
{
    const QString indent(static_cast<int>(depth), ' ');
    report += indent + folder + '\n';
    if (!enterOnce(folder, visited))
        return;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(FilesAndFolders, QDir::Unsorted)) {
        if (entry.isDir()) {
            offerFolder(entry.absoluteFilePath(), depth + 1, visited, report, filesFound, filesAdded);
            continue;
        }
        ++filesFound;
        QString message;
        if (tryAddFileToResource(entry, message))
            ++filesAdded;
        report += indent + " - " + entry.fileName() + " \n\t-> " + message + '\n';
    }
}

QString Resource::folderOf(ResourceType type, const QString& subFolder)
{
    return *Repositories[type].path + '/' + subFolder;
}

bool Resource::copyFileToResource(const QFileInfo& file, const Resource::ResourceType& type, const QString& subFolder,
                                  QFileInfo& newFile)
{
    const QString folder = folderOf(type, subFolder);
    QDir().mkpath(folder);
    const QString target = folder + '/' + file.fileName();
    const QString backup = backupOf(target);
    const bool movedAside = QFile::exists(target) && moveAside(target, backup);

    if (!QFile::copy(file.absoluteFilePath(), target)) {
        trc(1, "Could not copy...");
        if (movedAside)
            QFile::rename(backup, target);
        return false;
    }
    trc(1, "Copied firmware file \"" + file.fileName() + "\" to path: " + folder);
    newFile = QFileInfo(target);
    listRepository(type);
    return true;
}

bool Resource::moveAside(const QString& target, const QString& backup) const
{
    trc(1, "Target file " + target + " exists, trying to rename..");
    const bool permitted =
        QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
    trc(1, permitted ? "Permission changed..." : "Could not change permission...");
    const bool moved = QFile::rename(target, backup);
    trc(1, moved ? "Rename succeeded..." : "Could not rename...");
    return moved;
}
