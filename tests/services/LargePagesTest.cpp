#include "TestRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QVersionNumber>

#include <gnu/libc-version.h>

namespace {

/// Whether the allocator can be told to ask for large pages here, and the system gives them only
/// to memory that asks.
bool largePagesOnRequest()
{
    QFile mode("/sys/kernel/mm/transparent_hugepage/enabled");
    const bool onRequest = mode.open(QIODevice::ReadOnly) && mode.readAll().contains("[madvise]");
    return onRequest && QVersionNumber::fromString(gnu_get_libc_version()) >= QVersionNumber(2, 35);
}

} // namespace

class LargePagesTest : public QObject
{
    Q_OBJECT

private slots:
    // The program starts itself again with the allocator told to ask for large pages, but with its
    // own arguments and name, and what it starts gets the environment that it was given.
    void theProgramStartsAgainOnceAndPassesItsOwnEnvironmentOn_data()
    {
        QTest::addColumn<QVariant>("tunables"); // invalid for none
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<bool>("byTheLoader"); // given to the loader by hand
        QTest::addColumn<bool>("asks");
        QTest::newRow("no tunables") << QVariant() << QStringList() << false << true;
        QTest::newRow("empty tunables") << QVariant("") << QStringList() << false << true;
        QTest::newRow("other tunables") << QVariant("glibc.malloc.arena_max=2") << QStringList() << false << true;
        QTest::newRow("the user's own choice") << QVariant("glibc.malloc.hugetlb=0") << QStringList() << false << false;
        QTest::newRow("the user's own choice among others")
            << QVariant("glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0") << QStringList() << false << false;
        // As in the environment of a running program, copied and passed on.
        QTest::newRow("markers of another process")
            << QVariant()
            << QStringList{"VESMIRA_LARGE_PAGES_ASKED=1", "VESMIRA_TUNABLES_BEFORE=glibc.malloc.arena_max=2",
                           "VESMIRA_NAME_BEFORE=other"}
            << false << true;
        QTest::newRow("a library loaded first") << QVariant() << QStringList{"LD_PRELOAD=libm.so.6"} << false << false;
        // The loader says that it cannot use it, and goes on.
        QTest::newRow("a library that follows the loading")
            << QVariant() << QStringList{"LD_AUDIT=libm.so.6"} << false << false;
        QTest::newRow("the loader run by hand") << QVariant() << QStringList() << true << false;
    }

    void theProgramStartsAgainOnceAndPassesItsOwnEnvironmentOn()
    {
        QFETCH(QVariant, tunables);
        QFETCH(QStringList, variables);
        QFETCH(bool, byTheLoader);
        QFETCH(bool, asks);
        constexpr char Loader[] = "/lib64/ld-linux-x86-64.so.2";
        if (byTheLoader && !QFile::exists(Loader))
            QSKIP("The loader is elsewhere on this system.");
        const QTemporaryDir folder;
        const QString startsFile = folder.filePath("starts");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& name : environment.keys()) {
            if (name.startsWith("VESMIRA_") || name == "GLIBC_TUNABLES" || name == "LD_PRELOAD" || name == "LD_AUDIT")
                environment.remove(name);
        }
        if (tunables.isValid())
            environment.insert("GLIBC_TUNABLES", tunables.toString());
        for (const QString& variable : variables)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        environment.insert("LARGE_PAGES_PROBE_STARTS", startsFile);
#ifdef __SANITIZE_ADDRESS__
        // The sanitizer wants to be loaded first, and would stop the probe where a library is.
        const QString sanitizerOptions = environment.value("ASAN_OPTIONS");
        environment.insert("ASAN_OPTIONS",
                           (sanitizerOptions.isEmpty() ? "" : sanitizerOptions + ":") + "verify_asan_link_order=0");
#endif
        QProcess probe;
        probe.setProcessEnvironment(environment);
        const QStringList arguments{"two words", "grüße", "", "--style=fusion"};
        const QString program = QDir(QCoreApplication::applicationDirPath()).filePath("large_pages_probe");
        if (byTheLoader)
            probe.start(Loader, QStringList{program} + arguments);
        else
            probe.start(program, arguments);
        QVERIFY(probe.waitForFinished());
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QVERIFY2(probe.exitCode() == 0, probe.readAllStandardError().constData());

        const bool startsAgain = asks && largePagesOnRequest();
        QStringList expected;
        for (const QString& argument : arguments)
            expected << "argument " + argument;
        expected << QString("starts %1").arg(startsAgain ? 2 : 1);
        expected << (byTheLoader ? "name ld-linux-x86-64" : "name large_pages_pro"); // as the system shortens it
        expected << "tunables " + (tunables.isValid() ? tunables.toString() : "(none)");
        // The sanitizer's allocator stands in for the system's, and asks for nothing.
#ifdef __SANITIZE_ADDRESS__
        expected << "large pages no";
#else
        expected << QString("large pages %1").arg(startsAgain ? "yes" : "no");
#endif
        QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts), expected);
        if (asks && !startsAgain)
            QSKIP("This system does not give large pages on request, or its allocator cannot ask.");
    }
};

VESMIRA_TEST(LargePagesTest)
#include "LargePagesTest.moc"
