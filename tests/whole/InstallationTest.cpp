#include "BuiltProgram.h"
#include "QkivUsbIdentity.h"
#include "TestFiles.h"
#include "TestRunner.h"

#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

class InstallationTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_prefix;

    QString desktopEntry(const QString& key) const
    {
        return QSettings(m_prefix.filePath("share/applications/vesmira.desktop"), QSettings::IniFormat)
            .value("Desktop Entry/" + key)
            .toString();
    }

    QString command() const { return m_prefix.filePath("bin/" + desktopEntry("Exec")); }

private slots:
    void initTestCase()
    {
        const QString build = QCoreApplication::applicationDirPath() + "/..";
        QCOMPARE(QProcess::execute("cmake", {"--install", build, "--prefix", m_prefix.path()}), 0);
    }

    void theDesktopEntryStartsTheProgramAndHasItsIcon()
    {
        BuiltProgram program(command(), {});
        QCOMPARE(program.readLine(), "shown");
        program.writeLine("close");
        QCOMPARE(program.exitCode(), 0);

        const QString icon = "share/icons/hicolor/scalable/apps/" + desktopEntry("Icon") + ".svg";
        QVERIFY(!QImage(m_prefix.filePath(icon)).isNull());
    }

    void theManualsLieWhereTheProgramLooks()
    {
        const QString folder = QFileInfo(QFileInfo(command()).canonicalFilePath()).path() + "/doc/";
        QVERIFY(readFile(folder + "EN_UM - USB Reader - Installing Driver.pdf").startsWith("%PDF"));
        QVERIFY(readFile(folder + "EN_UM - Vesmira - User Manual.pdf").contains("/Subtype /Image"));
    }

    void theUdevRuleNamesTheReadersThatTheProgramAttaches()
    {
        const QString identity = QString(R"(ATTRS{idVendor}=="%1", ATTRS{idProduct}=="%2")")
                                     .arg(QkivUsbIdentity::VendorId, 4, 16, QChar('0'))
                                     .arg(QkivUsbIdentity::ProductId, 4, 16, QChar('0'));
        QVERIFY(readFile(m_prefix.filePath("lib/udev/rules.d/70-vesmira.rules")).contains(identity.toLatin1()));
    }
};

VESMIRA_TEST(InstallationTest)
#include "InstallationTest.moc"
