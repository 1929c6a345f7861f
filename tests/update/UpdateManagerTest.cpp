/*
 * Checks the firmware repository on real files: which dropped files it takes, where it puts them,
 * how it looks them up and when it offers an update. Each test starts with a new Resource
 * instance, and start() fills the firmware folder before it initialises the resource and the
 * manager. Files are then dropped through the resource, and the outcome is read back both from the
 * folder and through the manager. The cleanup empties the folders, so that no image reaches the
 * next test.
 */
#include "Bench.h"
#include "FirmwareUpdateManager.h"
#include "ModalAnswers.h"
#include "TestFiles.h"
#include "TestRunner.h"
#include "UpdateFixture.h"

#include <QDirIterator>
#include <QTemporaryDir>

using namespace Sim;

namespace {

// Hardware revision 1, software revision 2 and reader type 3, each written in hexadecimal.
const QString Name = "VORN-1-2-3.kiv";
const QString Added = "The firmware file was successfully added to the repository.";
const QString Invalid = "The file is no valid firmware file.";

QString firmwarePath(const QString& name)
{
    return Resource::_firmwareFilePath + '/' + name;
}

QStringList firmwareFolder()
{
    QStringList names;
    for (QDirIterator file(firmwarePath(""), QDir::Files, QDirIterator::Subdirectories); file.hasNext();)
        names << QDir(firmwarePath("")).relativeFilePath(file.next());
    names.sort();
    return names;
}

// Returns the message only if the bool agrees with it. Otherwise the text is changed, so that the
// caller's comparison fails.
QString drop(const QString& path)
{
    QString message;
    const bool taken = Resource::d->tryAddFileToResource(path, message);
    return taken == (message == Added) ? message : "The result contradicts: " + message;
}

} // namespace

class UpdateManagerTest : public QObject
{
    Q_OBJECT

    void start(const QStringList& images = {})
    {
        // The images have to be on disk before the init calls below, since nothing inserts them
        // one by one.
        for (const QString& name : images)
            GeneratedImage(name).writeTo(firmwarePath(""));
        Resource::d->init();
        m_manager = new FirmwareUpdateManager(nullptr, Resource::d);
        m_manager->init();
    }

    QString download(const QString& name, const QByteArray& bytes) { return writeFile(m_folder.filePath(name), bytes); }
    // Goes through the manager's lookup, so it shows both that the entry still exists and that its
    // file has the expected content.
    QByteArray entry() const { return readFile(m_manager->getImageFile(3, 1, 2, false).filePath()); }

    QTemporaryDir m_folder;
    FirmwareUpdateManager* m_manager = nullptr;
    const QByteArray m_old = GeneratedImage(Name).bytes;
    const QByteArray m_new = GeneratedImage(Name, 1000, 2).bytes;

private slots:
    void init() { Resource::initInstance(); }

    void cleanup()
    {
        removeImageFolders();
        delete Resource::d;
    }

    void refusesWhatIsNoImageAndChangesNothing()
    {
        ModalAnswers noQuestion;
        start({Name});
        QCOMPARE(drop(m_folder.filePath("missing.kiv")), "The file does not exist.");
        QCOMPARE(drop(m_folder.path()), "The data type is not a file.");
        // A second dot or a suffix in capitals is refused as a file type, before the name's fields
        // matter.
        for (const char* name : {"VORN-1-2-3.kiv.bak", "VORN.1-2-3.kiv", "VORN-1-2-3.KIV"})
            QCOMPARE(drop(download(name, m_new)), "Unkown file type.");
        // In turn: no fields, one too few, one too many, an empty one, a prefix in small letters,
        // a digit that is not hexadecimal, and a type beyond 32 bits that would be 3 if cut off.
        // The last name is well formed but contradicts the image, which was generated for type 3
        // and hardware revision 1.
        for (const char* name : {".kiv", "VORN-1-2.kiv", "VORN-1-2-3-4.kiv", "VORN-1--3.kiv", "vorn-1-2-3.kiv",
                                 "VORN-1-2-G.kiv", "VORN-1-2-100000003.kiv", "VORN-3-2-1.kiv"})
            QCOMPARE(drop(download(name, m_new)), Invalid);
        // Nothing at all, one byte short of the 12-byte header, two bytes past it, and half of the
        // 1000 bytes.
        for (const int size : {0, 11, 14, 500})
            QCOMPARE(drop(download(Name, m_new.left(size))), Invalid);
        // In little-endian order these bytes read 0xFFFFFFF0, so adding 16 or more in 32 bits
        // would wrap to a small number.
        QCOMPARE(drop(download(Name, QByteArray(m_new).replace(12, 4, hexBytes("F0FFFFFF")))), Invalid);
        // The size does not fit into 32 bits: cut off, it would be 705,032,704. The start of the
        // file is still the good image, so only its length can give it away.
        QVERIFY(QFile::resize(download(Name, m_new), 5'000'000'000));
        QCOMPARE(drop(m_folder.filePath(Name)), Invalid);

        QCOMPARE(firmwareFolder(), QStringList{Name});
        QCOMPARE(entry(), m_old);
    }

    void sortsByNameAndLooksUpWithoutInserting()
    {
        // Released, test and bootloader images all lie in the firmware folder here. The queries
        // below still tell them apart, so the name decides and not the folder.
        start({"VORN-1-2-10103.kiv", "TESK-1-5-10104.kiv", "VORN-2-2-10105.kiv", "VORN-1-2-10203.kiv",
               "VORN-1-8002-10103.kiv", "BL-1-7-10104.kiv", "BL-1-7-10203.kiv", "BL-1-7-20103.kiv"});
        // Writes each type with its revisions in hexadecimal, as in "10103:2". A type without a
        // revision keeps its bare colon, so it stays visible.
        const auto text = [](const ImagesByReaderType& images) {
            QStringList types;
            for (const quint32 type : images.keys()) {
                types << QString::number(type, 16) + ':';
                for (const quint32 revision : images[type].keys())
                    types.last() += QString::number(revision, 16);
            }
            return types.join(' ');
        };

        // 0x1017F was asked for by itself, so it is listed although it has no image.
        QCOMPARE(text(m_manager->getAvailableSoftwareRevisions({0x10103, 0x1017F}, 1)), "10103:2 1017f:");
        QVERIFY(m_manager->getImageFile(0x10109, 1, 2, false).filePath().isEmpty());
        // 0xFF in the lowest byte stands for all known types 0x101xx. 0x10105 has an image for
        // hardware revision 2 only, hence no revision. Neither 0x10109 nor 0x1017F appears, so the
        // lookups above have added nothing.
        QCOMPARE(text(m_manager->getAvailableSoftwareRevisions({0x101FF}, 1)), "10103:2 10104:5 10105:");
        QCOMPARE(text(m_manager->getAvailableTestSoftwareRevisions({0x101FF}, 1)), "10103:8002");
        // The narrow search accepts types that differ in the lowest byte. The wide one also
        // accepts 0x10203, which differs in the second byte, but not 0x20103.
        QCOMPARE(text(m_manager->getAvailableBootloaderRevisions(0x10103, 1, false)), "10104:7");
        QCOMPARE(text(m_manager->getAvailableBootloaderRevisions(0x10103, 1, true)), "10104:7 10203:7");
    }

    void datesAnImageByItsTrailerOrItsFile()
    {
        start();
        const auto dateOf = [&](const QByteArray& bytes) {
            QString message;
            m_manager->insertFile(download(Name, bytes), message);
            return m_manager->getAvailableSoftwareRevisions({3}, 1)[3][2].creationDate;
        };
        // Without its last 16 bytes the image has a null date. Only when 256 more are gone does
        // the file's modification time take over.
        const QByteArray bare = m_old.chopped(16);
        QCOMPARE(dateOf(m_old).toSecsSinceEpoch(), GeneratedImage::CreationTime);
        QCOMPARE(
            dateOf(m_old + hexBytes("09000000 02000000 10000000 01000000 02000000 02000000 FFFF")).toSecsSinceEpoch(),
            16);
        QVERIFY(dateOf(bare).isNull());
        const QDateTime withoutTrailer = dateOf(bare.chopped(256));
        QCOMPARE(withoutTrailer, QFileInfo(m_folder.filePath(Name)).lastModified());
    }

    void filesEachKindInItsRepository()
    {
        start();
        // Revision 0x8002 puts a VORN image into the test repository, but a BL image goes to the
        // bootloaders whatever its revision.
        for (const char* name : {"TESK-1-2-a.kiv", "VORN-1-8002-a.kiv", "BL-1-8002-a.kiv"})
            QCOMPARE(drop(GeneratedImage(name).writeTo(m_folder.path())), Added);
        QCOMPARE(m_manager->getImageFile(10, 1, 2, false).path(), firmwarePath("0000000a"));
        QCOMPARE(m_manager->getImageFile(10, 1, 0x8002, false).path(), Resource::_testFirmwareFilePath + "/0000000a");
        QCOMPARE(m_manager->getImageFile(10, 1, 0x8002, true).path(), Resource::_bootloaderFilePath + "/0000000a");
    }

    void replacesOnlyWithConsentAndLeavesOneFile()
    {
        ModalAnswers modals;
        // Another prefix and padded numbers, yet the same type and revisions: these decide whether
        // an image is already there, not the file name.
        start({"TESK-01-02-03.kiv"});
        modals.expectBox(QMessageBox::No);
        QCOMPARE(drop(download(Name, m_new)), "File should not be replaced.");
        QVERIFY(modals.last().text.startsWith(
            "The firmware repository already contains the firmware for the reader type 00000003 with the hardware "
            "revision 00000001 and the software revision 00000002. \n\nOld file from: "));
        QCOMPARE(entry(), m_old);

        // Set up once for three replacements, since this answer also covers the later ones.
        modals.expectBox(QMessageBox::YesToAll);
        for (const QByteArray& bytes : {m_new, m_old, m_new}) {
            QCOMPARE(drop(download(Name, bytes)), Added);
            QCOMPARE(entry(), bytes);
            QCOMPARE(firmwareFolder(), QStringList{"00000003/" + Name});
            // Stands in the way of the next round, which has to end with a single file all the
            // same.
            writeFile(firmwarePath("00000003/" + Name + "_OLD"), "left over");
        }
    }

    void keepsTheOldImageWhenTheCopyFails()
    {
        ModalAnswers modals;
        start({Name});
        writeFile(firmwarePath("00000003")); // in the way of the folder
        modals.expectBox(QMessageBox::Yes);
        QCOMPARE(drop(download(Name, m_new)), "The firmware file could not be copied.");
        QCOMPARE(entry(), m_old);
    }

    void takesItsOwnFiles()
    {
        ModalAnswers modals;
        start({Name});
        modals.expectBox(QMessageBox::YesToAll);
        // Source and old image are the same file, so deleting the old one before copying would
        // lose both.
        QCOMPARE(drop(firmwarePath(Name)), Added);
        QCOMPARE(firmwareFolder(), QStringList{Name});
        QCOMPARE(entry(), m_old);

        // This file already lies where the import would copy it. The first round replaces the
        // entry of the image in the folder above; in the second the file is its own predecessor.
        const QString inPlace = writeFile(firmwarePath("00000003/" + Name), m_new);
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(drop(inPlace), Added);
            QCOMPARE(firmwareFolder(), QStringList{"00000003/" + Name});
            QCOMPARE(entry(), m_new);
        }
    }

    void offersOnlyNewerReleasedFirmware()
    {
        ModalAnswers modals;
        // For a reader at 0x219 the first image is older, the second newer, and the third a test
        // image that must not be offered despite its higher number.
        start({"VORN-1-210-81000001.kiv", "VORN-1-220-81000001.kiv", "VORN-1-8230-81000001.kiv"});
        QList<JobType> jobs;
        connect(m_manager, &FirmwareUpdateManager::appendGlobalJob, [&](JobType type) { jobs << type; });
        // The temporary Bench lives until the end of the full expression, so the reader exists for
        // the whole check.
        const auto check = [&](const ReaderSpec& spec) { m_manager->checkReaderForUpdates(Bench(spec).reader()); };
        const auto outdated = [] { return passiveReader().withSoftwareRevision(0x219); };

        check(passiveReader().withSoftwareRevision(0x220));
        // This and the next two checks set up no answer, as a reader in its bootloader, of another
        // hardware revision or of another type gets no question.
        check(outdated().inBootloader());
        check(outdated().withHardwareRevision(2));
        check(outdated().withType(0x82000001));
        modals.expectBox(QMessageBox::No);
        check(outdated());
        QVERIFY(jobs.isEmpty());

        modals.expectBox(QMessageBox::Yes);
        check(outdated());
        QCOMPARE(jobs, QList<JobType>({StopScan, SwitchReaderToBootloaderAndShowDialog}));
    }
};

VESMIRA_TEST(UpdateManagerTest)
#include "UpdateManagerTest.moc"
