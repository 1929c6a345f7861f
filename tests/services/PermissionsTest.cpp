#include "GrantPermissions.h"
#include "TestFiles.h"
#include "TestRunner.h"
#include "UnlockTable.h"

#include <QMetaEnum>

namespace {

QList<int> granted(const Permissions& permissions)
{
    QList<int> numbers;
    const QMetaEnum ids = QMetaEnum::fromType<Permissions::PERMISSION_ID>();
    for (int i = 0; i < ids.keyCount(); ++i) {
        if (permissions.has(static_cast<Permissions::PERMISSION_ID>(ids.value(i))))
            numbers.append(ids.value(i));
    }
    return numbers;
}

} // namespace

class PermissionsTest : public QObject
{
    Q_OBJECT

    const QString m_file = QDir::homePath() + "/.config/Kivolt/UnlockCodes.ini";

private slots:
    void init() { QFile::remove(m_file); }

    void onlyTheExactCodeGrantsAndSignalsEveryTime()
    {
        Permissions permissions;
        const QSignalSpy changed(&permissions, &Permissions::permissionsChanged);
        for (const char* wrong : {"", "vesmira-trace ", "Vesmira-Trace", "vesmira-engineering"})
            QVERIFY(!permissions.activatePermission(wrong));
        QVERIFY(!permissions.activatePermission(UnlockTable::digest("vesmira-trace")));
        QVERIFY(granted(permissions).isEmpty());
        QVERIFY(changed.isEmpty());

        QVERIFY(permissions.activatePermission("vesmira-trace"));
        QVERIFY(permissions.activatePermission("vesmira-trace"));
        QCOMPARE(granted(permissions), QList{8});
        QCOMPARE(changed.size(), 2);
    }

    void missingFileIsCreatedWithTheDefaultDigests()
    {
        const UnlockTable::Entries defaults = UnlockTable::read();
        QSet<int> numbers;
        for (const auto& entry : defaults)
            numbers.insert(*entry.begin());
        QCOMPARE(numbers, QSet<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 21}));

        const Permissions permissions;
        QVERIFY(QFile::exists(m_file));
        QCOMPARE(UnlockTable::read(), defaults);
    }

    void fileReplacesTheDefaultsAndMalformedEntriesAreSkipped()
    {
        const auto line = [](const char* code, const char* ids) {
            return UnlockTable::digest(code).toLatin1() + '=' + ids + '\n';
        };
        writeFile(m_file, "[Codes]\nsecret=12\n" + line("good", "10, 14") + line("gap", "12, 20") +
                              line("text", "all") + line("none", ""));
        for (int i = 0; i < 4; ++i)
            QTest::ignoreMessage(QtWarningMsg, qPrintable("Skipping a malformed entry of " + m_file));

        const UnlockTable::Entries expected = {
            {UnlockTable::digest("good"), {Permissions::PIPES_ENABLED, Permissions::READER_LAB_FUNCTIONS}}};
        QCOMPARE(UnlockTable::read(), expected);
    }

    void exampleFileCoversEveryPermission()
    {
        writeFile(m_file, readFile(UNLOCK_EXAMPLE));
        Permissions permissions;
        QVERIFY(permissions.activatePermission("vesmira-all"));
        QCOMPARE(granted(permissions).size(), QMetaEnum::fromType<Permissions::PERMISSION_ID>().keyCount());
    }

    void anyEngineeringMeansOneOfTheEngineeringPages()
    {
        for (const auto& [id, expected] : {std::pair{Permissions::READER_FREQUENCY_UNLIMITED, false},
                                           {Permissions::READER_ENGINEERING, true},
                                           {Permissions::TESK_READER_INTERFACE_SETTINGS, true},
                                           {Permissions::TAG_NXP_G2IL_IPHONE_BRIDGE, false}}) {
            Permissions permissions;
            QVERIFY(permissions.activatePermission(makeUnlockCode({id})));
            QCOMPARE(permissions.readerAnyEngineering(), expected);
        }
    }
};

VESMIRA_TEST(PermissionsTest)
#include "PermissionsTest.moc"
