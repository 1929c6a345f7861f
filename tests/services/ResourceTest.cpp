#include "Resource.h"
#include "TestFiles.h"
#include "TestRunner.h"

#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/fsuid.h>
#include <unistd.h>

namespace {

QStringList names(const QList<QFileInfo>& files)
{
    QStringList result;
    for (const QFileInfo& file : files)
        result.append(file.fileName());
    return result;
}

} // namespace

class ResourceTest : public QObject
{
    Q_OBJECT

    std::optional<QTemporaryDir> m_folder;
    QString m_report;
    uint m_found = 0;
    uint m_added = 0;

    QString path(const QString& name) const { return m_folder->filePath(name); }
    QString firmwarePath(const QString& name) const { return path("etc.init/Kivolt/FirmwareRepository/" + name); }

    void drop(const QString& name)
    {
        m_report.clear();
        Resource::d->tryAddUrlToResource(QUrl::fromLocalFile(path(name)), m_report, m_found, m_added);
    }

private slots:
    void init()
    {
        m_folder.emplace();
        // The ".ini" within the name must survive.
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, path("etc.init"));
    }

    void cleanup() { delete Resource::d; }

    void listsExactSuffixesDepthFirstWithoutFollowingLoops()
    {
        for (const char* name : {"c.kiv", "b/deep.kiv", "a.kiv", "upper.KIV", "a.kiv_OLD"})
            writeFile(firmwarePath(name));
        QVERIFY(QFile::link(firmwarePath(""), firmwarePath("b/loop")));

        Resource::initInstance();

        QCOMPARE(names(Resource::d->firmwareFiles()), QStringList({"a.kiv", "deep.kiv", "c.kiv"}));
        QVERIFY(Resource::d->testFirmwareFiles().isEmpty());
        QVERIFY(QDir(path("etc.init/Kivolt/SoundRepository")).exists());
    }

    void ordinaryUserGetsRepositoriesInTheirOwnFolder()
    {
        // Root gives up its rights to files for the length of the test, for which the folder must
        // lie where everybody can reach it.
        constexpr uid_t Nobody = 65534;
        if (geteuid() == 0)
            setfsuid(Nobody);
        const auto restore = qScopeGuard([] {
            setfsuid(geteuid());
            QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qEnvironmentVariable("XDG_CONFIG_HOME"));
        });
        const QTemporaryDir home("/tmp/vesmira-user-XXXXXX");
        QVERIFY(QDir(home.path()).mkdir("etc"));
        QVERIFY(QFile::setPermissions(home.filePath("etc"), QFile::ReadOwner | QFile::ExeOwner));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, home.filePath("etc"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.filePath("config"));

        Resource::initInstance();

        QFileInfo copy;
        QVERIFY(
            Resource::d->copyFileToResource(writeFile(home.filePath("a.kiv")), Resource::FirmwareResource, "x", copy));
        QCOMPARE(copy.filePath(), home.filePath("config/Kivolt/FirmwareRepository/x/a.kiv"));
    }

    void dropIsCountedAndReported()
    {
        Resource::initInstance();
        QList<bool> yesToAllSeen;
        connect(Resource::d, &Resource::addFileRequest,
                [&](const QFileInfo& file, bool& yesToAll, bool& result, QString& message) {
                    yesToAllSeen.append(std::exchange(yesToAll, true));
                    result = file.suffix() == "kiv";
                    message = result ? "added" : "refused";
                });
        writeFile(path("drop/notes.txt"));
        writeFile(path("drop/sub/a.kiv"));
        QVERIFY(QFile::link(path("drop"), path("drop/sub/loop")));

        Resource::d->startImport();
        drop("drop");
        QCOMPARE(std::pair(m_found, m_added), std::pair(2u, 1u));
        QVERIFY(m_report.startsWith(path("drop") + '\n'));
        QVERIFY(m_report.contains("\n - notes.txt \n\t-> refused\n"));
        QVERIFY(m_report.contains("\n " + path("drop/sub") + '\n'));
        QVERIFY(m_report.contains("\n  - a.kiv \n\t-> added\n"));

        Resource::d->startImport();
        drop("drop/sub/a.kiv");
        QCOMPARE(std::pair(m_found, m_added), std::pair(1u, 1u));
        QCOMPARE(m_report, "added");
        QCOMPARE(yesToAllSeen, QList({false, true, false}));

        drop("missing");
        QCOMPARE(m_found, 0u);
        QCOMPARE(m_report, "The given data source does not exist.");
    }

    void copyKeepsTheFileThatItReplaces()
    {
        Resource::initInstance();
        const auto copy = [this](const QByteArray& content) {
            QFileInfo newFile;
            return Resource::d->copyFileToResource(writeFile(path("a.kiv"), content), Resource::FirmwareResource, "x",
                                                   newFile);
        };

        QVERIFY(copy("first"));
        QVERIFY(copy("second"));
        QVERIFY(!copy("third"));

        QCOMPARE(readFile(firmwarePath("x/a.kiv")), "second");
        QCOMPARE(readFile(firmwarePath("x/a.kiv_OLD")), "first");
        QCOMPARE(names(Resource::d->firmwareFiles()), QStringList{"a.kiv"});
        QVERIFY(Resource::d->bootloaderFiles().isEmpty());
    }

    void failedCopyMovesBackOnlyWhatItMoved()
    {
        writeFile(firmwarePath("x/current.kiv"), "current");
        writeFile(firmwarePath("x/retired.kiv_OLD"), "retired");
        Resource::initInstance();

        QFileInfo newFile;
        for (const char* missing : {"current.kiv", "retired.kiv"})
            QVERIFY(!Resource::d->copyFileToResource(path(missing), Resource::FirmwareResource, "x", newFile));

        QCOMPARE(QDir(firmwarePath("x")).entryList(QDir::Files), QStringList({"current.kiv", "retired.kiv_OLD"}));
    }
};

VESMIRA_TEST(ResourceTest)
#include "ResourceTest.moc"
