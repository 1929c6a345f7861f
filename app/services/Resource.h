#pragma once

#include "QkivTraceModule.h"

#include <QFileInfo>
#include <QObject>
#include <QSet>

#include <array>

class QUrl;

/// The repository folders for sounds and for firmware, test firmware and bootloader images. It
/// lists their files, and offers what the user drops onto the main window to whoever can file it.
class Resource : public QObject, private QkivTraceModule
{
    Q_OBJECT

public:
    enum ResourceType {
        SoundResource,
        FirmwareResource,
        TestFirmwareResource,
        BootloaderResource,
    };
    Q_ENUM(ResourceType)

    static Resource* d;

    // Absolute folder paths, known once the instance exists.
    static QString _soundFilePath;
    static QString _firmwareFilePath;
    static QString _testFirmwareFilePath;
    static QString _bootloaderFilePath;

    static void initInstance(QObject* parent = nullptr);
    ~Resource() override;

    /// Creates the missing folders and lists their files.
    void init();

    QList<QFileInfo> soundFiles() const { return m_files[SoundResource]; }
    QList<QFileInfo> firmwareFiles() const { return m_files[FirmwareResource]; }
    QList<QFileInfo> testFirmwareFiles() const { return m_files[TestFirmwareResource]; }
    QList<QFileInfo> bootloaderFiles() const { return m_files[BootloaderResource]; }

    /// The files below the path that have one of the suffixes, by name and depth first.
    QList<QFileInfo> searchResourceFolders(const QString& path, const QStringList& suffixes) const;

    /// Begins a drop: an earlier "Yes to All" no longer holds.
    void startImport();
    void tryAddUrlToResource(const QUrl& url, QString& report, uint& filesFound, uint& filesAdded);
    bool tryAddFileToResource(const QFileInfo& file, QString& message);
    void searchFolderForFilesToAdd(const QString& folder, uint depth, QString& report, uint& filesFound,
                                   uint& filesAdded);

    static QString folderOf(ResourceType type, const QString& subFolder);
    static QString backupOf(const QString& path) { return path + "_OLD"; }
    /// A file of that name that is already there is kept under the name of its backup.
    bool copyFileToResource(const QFileInfo& file, const Resource::ResourceType& type, const QString& subFolder,
                            QFileInfo& newFile);

signals:
    /// Needs a direct connection: the receiver answers through the references.
    void addFileRequest(QFileInfo file, bool& yesToAll, bool& result, QString& errMsg);

private:
    static constexpr int RepositoryCount = BootloaderResource + 1;

    explicit Resource(QObject* parent);

    void listRepository(ResourceType type);
    void collectFiles(const QString& path, const QStringList& suffixes, QSet<QString>& visited,
                      QList<QFileInfo>& files) const;
    void offerFolder(const QString& folder, uint depth, QSet<QString>& visited, QString& report, uint& filesFound,
                     uint& filesAdded);
    bool moveAside(const QString& target, const QString& backup) const;

    bool m_yesToAll = false;
    std::array<QList<QFileInfo>, RepositoryCount> m_files;
};
