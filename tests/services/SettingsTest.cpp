#include "Settings.h"
#include "Cache.h"
#include "ConfigFiles.h"
#include "TestFiles.h"
#include "TestRunner.h"
#include "Version.h"

class SettingsTest : public QObject
{
    Q_OBJECT

    const QString m_file = QDir::homePath() + "/.config/Kivolt/Vesmira.ini";

private slots:
    void init() { QFile::remove(m_file); }

    void firstRunLeavesTheDefaultsInTheFile()
    {
        {
            const Settings firstRun;
        }
        QCOMPARE(readFile(m_file), "[Multiplex]\nMultiplexOn=false\nMultiplexTime=500\n\n"
                                   "[Reader]\nAttachAutomatically=true\n\n"
                                   "[TTL]\nTTLDelete=15000\nTTLInactive=2000\nTTLOn=true\nTTLOutOfRange=5000\n\n"
                                   "[TagId]\nParse=false\n\n"
                                   "[TagReadAction]\nBeep=false\nBeepParallel=10\nBeepType=0\n\n"
                                   "[Visual]\nRefreshRate=100\n");
    }

    void valuesSurviveARestartExceptForTheTrace()
    {
        {
            Settings settings;
            settings.setReadBeepParallel(3);
            settings.setReadBeepType(0xFFFFFFFF);
            settings.setTtlOn(false);
            settings.setTraceOn(true);
            settings.setTraceLevel(5);
        }
        const Settings restarted;
        QCOMPARE(restarted.readBeepParallel(), 3u);
        QCOMPARE(restarted.readBeepType(), 0xFFFFFFFF);
        QVERIFY(!restarted.ttlOn());
        QVERIFY(!restarted.traceOn());
        QCOMPARE(restarted.traceLevel(), 0);
    }

    void absentKeyKeepsItsDefaultAndTextReadsAsZero()
    {
        writeFile(m_file, "[Multiplex]\nMultiplexTime=soon\n");
        const Settings settings;
        QCOMPARE(settings.multiplexTime(), 0u);
        QCOMPARE(settings.refreshRate(), 100u);
    }

    void beepSignalsOnlyChangesAndAttachAlways()
    {
        Settings settings;
        const QSignalSpy beep(&settings, &Settings::readBeepChanged);
        const QSignalSpy attach(&settings, &Settings::automaticallyAttachChanged);

        settings.setReadBeep(false);
        settings.setReadBeepType(0);
        settings.setReadBeepParallel(10);
        QVERIFY(beep.isEmpty());
        settings.setReadBeepType(2);
        settings.setReadBeep(true);
        settings.setReadBeepParallel(4);
        QCOMPARE(QList<QVariantList>(beep), QList<QVariantList>({{false}, {true}, {true}}));

        settings.setAttachReaderAutomatically(true);
        QCOMPARE(attach.size(), 1);
    }

    void cacheKeepsValuesWithTheirTypes()
    {
        const QStringList addresses = {"10.0.0.1:12345"};
        {
            Cache cache;
            QCOMPARE(cache.value("Open - LastUsedTab", 7), QVariant(7));
            cache.setValue("Open - LastUsedTab", 1);
            cache.setValue("Open - LastUsedTab", 2);
            cache.setValue("Open - TCP - IpCache", addresses);
        }
        QVERIFY(QFile::exists(QDir::homePath() + "/.config/Kivolt/.Vesmira Cache.ini"));
        const Cache restarted;
        QCOMPARE(restarted.value("Open - LastUsedTab", 0), QVariant(2));
        QCOMPARE(restarted.value("Open - TCP - IpCache"), QVariant(addresses));
        QVERIFY(!restarted.value("open - lastusedtab").isValid());
    }

    void versionPadsOnlyItsLastNumber() { QCOMPARE(versionText(), "1.62.04d"); }
};

VESMIRA_TEST(SettingsTest)
#include "SettingsTest.moc"
