/*
 * Installs the build into a temporary staging folder and checks that the installed files work
 * together: the desktop entry with its program and icon, the manuals and the udev rule. The
 * install made in initTestCase is shared by the tests that read through m_staging, while the test
 * of the rule's place makes one install per prefix. The last test needs no install: it runs the
 * package script as an ordinary user with a search path of its own.
 */
#include "BuiltProgram.h"
#include "QkivUsbIdentity.h"
#include "TestFiles.h"
#include "TestRunner.h"

#include <QImage>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

const QString Prefix = "/usr/local";
const QString RuleName = "70-vesmira.rules";

QString buildFolder()
{
    // The test program lies one level below the build folder, which is what cmake --install wants
    // to be given.
    return QCoreApplication::applicationDirPath() + "/..";
}

/// Installs the build under the prefix into a staging folder, as a package build does.
int install(const QString& staging, const QString& prefix)
{
    QProcess cmake;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // DESTDIR goes in front of the whole target path: with the prefix /usr/local, a program lands
    // in <staging>/usr/local/bin, and nothing is written to the real /usr/local.
    environment.insert("DESTDIR", staging);
    cmake.setProcessEnvironment(environment);
    cmake.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    cmake.start("cmake", {"--install", buildFolder(), "--prefix", prefix});
    cmake.waitForFinished(-1);
    // The exit code means nothing after a crash, so -1 stands in for it and fails the callers'
    // comparison with 0.
    return cmake.exitStatus() == QProcess::NormalExit ? cmake.exitCode() : -1;
}

// Empty if pkg-config does not know udev; the test that uses the folder checks for that.
QString udevFolder()
{
    QProcess pkgConfig;
    pkgConfig.start("pkg-config", {"--variable=udevdir", "udev"});
    pkgConfig.waitForFinished(-1);
    return QString::fromUtf8(pkgConfig.readAllStandardOutput()).trimmed();
}

} // namespace

class InstallationTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_staging;

    QString installed(const QString& path) const { return m_staging.path() + Prefix + '/' + path; }

    // A desktop file has the form of an INI file, so QSettings can read it, with the section as
    // the first part of the key. A missing file or key gives an empty text.
    QString desktopEntry(const QString& key) const
    {
        return QSettings(installed("share/applications/vesmira.desktop"), QSettings::IniFormat)
            .value("Desktop Entry/" + key)
            .toString();
    }

    // Holds as long as Exec is a bare program name, without a path or arguments.
    QString command() const { return installed("bin/" + desktopEntry("Exec")); }

private slots:
    // If this fails, QtTest skips the test functions, which would find nothing in the staging
    // folder.
    void initTestCase() { QCOMPARE(install(m_staging.path(), Prefix), 0); }

    void theDesktopEntryStartsTheProgramAndHasItsIcon()
    {
        BuiltProgram program(command(), {});
        QCOMPARE(program.readLine(), "shown");
        program.writeLine("close");
        QCOMPARE(program.exitCode(), 0);

        // Icon is a bare theme name, from which the path in the hicolor theme is put together. A
        // missing or unreadable picture gives a null image.
        const QString icon = "share/icons/hicolor/scalable/apps/" + desktopEntry("Icon") + ".svg";
        QVERIFY(!QImage(installed(icon)).isNull());
    }

    void theManualsLieWhereTheProgramLooks()
    {
        // The canonical path follows links, so if the command is a link, the manuals are looked
        // for beside the real program.
        const QString folder = QFileInfo(QFileInfo(command()).canonicalFilePath()).path() + "/doc/";
        QVERIFY(readFile(folder + "EN_UM - USB Reader - Installing Driver.pdf").startsWith("%PDF"));
        QVERIFY(readFile(folder + "EN_UM - Vesmira - User Manual.pdf").contains("/Subtype /Image"));
    }

    void theUdevRuleNamesTheReadersThatTheProgramAttaches()
    {
        // udev compares the ids as text, so they need four lower-case digits with leading zeros:
        // 0xab has to appear as 00ab.
        const QString identity = QString(R"(ATTRS{idVendor}=="%1", ATTRS{idProduct}=="%2")")
                                     .arg(QkivUsbIdentity::VendorId, 4, 16, QChar('0'))
                                     .arg(QkivUsbIdentity::ProductId, 4, 16, QChar('0'));
        QVERIFY(readFile(m_staging.path() + "/etc/udev/rules.d/" + RuleName).contains(identity.toLatin1()));
    }

    void theUdevRuleLiesWhereUdevReadsIt_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("folder");
        // udev reads only its own folder and /etc, so a rule under /usr/local/lib would change nothing.
        QTest::newRow("default prefix") << Prefix << "/etc/udev/rules.d";
        QTest::newRow("other prefix") << "/opt/vesmira"
                                      << "/etc/udev/rules.d";
        QTest::newRow("the system's prefix") << "/usr" << udevFolder() + "/rules.d";
    }

    void theUdevRuleLiesWhereUdevReadsIt()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, folder);
        // Without an answer from pkg-config the expected folder would be just "/rules.d", which
        // has none of these beginnings.
        QVERIFY2(folder.startsWith("/etc") || folder.startsWith("/lib") || folder.startsWith("/usr"),
                 "pkg-config knows no folder of udev");
        QTemporaryDir staging;
        QCOMPARE(install(staging.path(), prefix), 0);
        // filePath wants a relative name, so the leading slash goes: "/etc/udev/rules.d" becomes
        // "etc/udev/rules.d" below the staging folder.
        QVERIFY(QFileInfo::exists(staging.filePath(folder.mid(1) + '/' + RuleName)));
        QVERIFY(!QFileInfo::exists(staging.path() + prefix + "/lib/udev/rules.d/" + RuleName));
    }

    /// A user who is not root, on a machine without sudo, gets the command to give as root.
    void withoutSudoTheMissingPackagesAndTheCommandForRootAreNamed()
    {
        // Outside the test's own temporary folder, which only its owner may enter.
        QTemporaryDir folder("/tmp/install-packages-XXXXXX");
        // The script with a list of its own, and a search path that has only what it needs.
        QVERIFY(QFile::copy(VESMIRA_SOURCE_DIR "/scripts/install-packages", folder.filePath("install-packages")));
        // The list has a comment, a package that cannot be installed and one that is. The command
        // expected below ends its line right after the missing package, so it fails if bash is
        // listed behind it.
        writeFile(folder.filePath("packages.txt"), "# Missing\nvesmira-not-a-package\nbash\n");
        QDir().mkdir(folder.filePath("bin"));
        for (const char* tool : {"env", "bash", "sed", "grep", "dirname", "dpkg-query"})
            QVERIFY(QFile::link(QStandardPaths::findExecutable(tool), folder.filePath(QString("bin/") + tool)));

        QProcess script;
        QProcessEnvironment environment;
        // The environment starts out empty, so PATH is all that the script inherits, and it leads
        // to the linked tools alone.
        environment.insert("PATH", folder.filePath("bin"));
        script.setProcessEnvironment(environment);
        QStringList command = {"/usr/bin/env", "bash", folder.filePath("install-packages")};
        if (geteuid() == 0)
            command = QStringList{"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"} + command;
        // A QTemporaryDir is open to its owner only. When root runs the test, the script runs
        // under another user id, which must be able to enter the folder and read it.
        QVERIFY(QFile::setPermissions(folder.path(),
                                      QFile::permissions(folder.path()) | QFile::ReadOther | QFile::ExeOther));
        // start() takes the list by reference, so it sees it without the first entry, whichever
        // argument is evaluated first.
        script.start(command.takeFirst(), command);
        QVERIFY(script.waitForFinished(-1));

        const QString said = QString::fromUtf8(script.readAllStandardError());
        QCOMPARE(script.exitCode(), 1);
        QVERIFY2(said.contains("apt-get install --no-install-recommends vesmira-not-a-package\n"),
                 qUtf8Printable(said));
        QVERIFY2(said.contains("run this as root"), qUtf8Printable(said));
    }
};

VESMIRA_TEST(InstallationTest)
#include "InstallationTest.moc"
