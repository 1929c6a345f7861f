#include "Bench.h"
#include "CKivScannerDialog.h"
#include "CKivVornFemtorReaderDialog.h"
#include "CKivVornHidKeyboardReaderDialog.h"
#include "CKivVornPlovarReaderDialog.h"
#include "CKivVornPrandelAppReaderDialog.h"
#include "CKivVornQuarvelDiagReaderDialog.h"
#include "CKivVornStennicReaderDialog.h"
#include "CKivVornZORVBuzzerAppReaderDialog.h"
#include "DiagnosticApplication.h"
#include "ModalAnswers.h"
#include "ModalScript.h"
#include "Program.h"
#include "ScannerApplication.h"
#include "TestRunner.h"

using namespace Sim;
using namespace QkivGlobal;

namespace {

constexpr char DiagnosticRecord[] = "00 01 09 0100 05 0102030405 C0FFEE42 0001 0002 0003";

ReaderSpec application(quint8 id, quint16 revision = 7)
{
    return passiveReader().withApplication(id).withSoftwareRevision(quint32{revision} << 16 | 0x0230);
}

ReaderSpec withRecord(ReaderSpec spec, const char* hex)
{
    return spec.withSettings([=](DeviceSettings& set) { set.records[SettingsApplication::Record] = hexBytes(hex); });
}

QByteArray lastSent(const SimulatedReader& device)
{
    const QByteArrayList payloads = device.payloads(Command::Application);
    return payloads.value(payloads.size() - 1);
}

template <typename Dialog>
int run(Dialog& dialog, Bench& bench, const ModalScript::Script& script)
{
    return driveExec(
        dialog, [&] { return dialog.exec(bench.reader()); }, script);
}

template <typename Dialog>
ApplicationSettingsDialog* make()
{
    return new Dialog;
}

struct Member
{
    quint8 application;
    ApplicationSettingsDialog* (*make)();
    const char* record;
    QVariantMap shown;
    const char* writtenBack;
    int rebootJobs;
};

using MakeDialog = ApplicationSettingsDialog* (*)();

} // namespace

Q_DECLARE_METATYPE(Member)
Q_DECLARE_METATYPE(MakeDialog)

class ApplicationSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void showsWritesAndReboots_data()
    {
        QTest::addColumn<Member>("member");
        QTest::newRow("keyboard") << Member{APP_VORN_HID_KEYBOARD,
                                            make<CKivVornHidKeyboardReaderDialog>,
                                            "0019 0BB8 01 00 80000000",
                                            {{"attenuationSpinBox", 19},
                                             {"timeoutSpinBox", 3000},
                                             {"prependEnterCheckBox", true},
                                             {"appendEnterCheckBox", false},
                                             {"resetTimeSpinBox", 999'999'999}},
                                            "0013 0BB8 01 00 3B9AC9FF",
                                            1};
        QTest::newRow("dongle") << Member{APP_VORN_PRANDEL,
                                          make<CKivVornPrandelAppReaderDialog>,
                                          "0001 07 0002 00 0003 00000004 0005 0006 01 00 00",
                                          {{"buzzerFrequencySpinBox", 1},
                                           {"playBuzzerOnReadCheckBox", true},
                                           {"buzzerTimeSpinBox", 2},
                                           {"vibrateOnReadCheckBox", false},
                                           {"vibrateTimeSpinBox", 3},
                                           {"resetTimeSpinBox", 4},
                                           {"attenuationSpinBox", 5},
                                           {"powerSafeTimeSpinBox", 6},
                                           {"prependEnterCheckBox", true},
                                           {"appendEnterCheckBox", false},
                                           {"hidGroupBox", false}},
                                          "0001 01 0002 00 0003 00000004 0005 0006 01 00 00",
                                          1};
        QTest::newRow("minimum count") << Member{
            APP_VORN_PLOVAR, make<CKivVornPlovarReaderDialog>,
            "96 FFFF",       {{"minDetectionCountSpinBox", 99}, {"timeoutSpinBox", 65500}},
            "63 FFDC",       2};
        QTest::newRow("detection") << Member{APP_VORN_STENNIC, make<CKivVornStennicReaderDialog>,
                                             "FFFFFFFF",       {{"timeoutSpinBox", 99'999'999}},
                                             "05F5E0FF",       2};
        QTest::newRow("temperature") << Member{
            APP_VORN_FEMTOR, make<CKivVornFemtorReaderDialog>,
            "01 05DC",       {{"autoTempReadCheckBox", true}, {"estimatedTagProcessingTimeSpinBox", 1500}},
            "01 05DC",       2};
        QTest::newRow("buzzer") << Member{APP_VORN_ZORV_BUZZER,
                                          make<CKivVornZORVBuzzerAppReaderDialog>,
                                          "FFFF",
                                          {{"buzzerFrequencySpinBox", 65535}},
                                          "FFFF",
                                          1};
        QTest::newRow("diagnostic") << Member{APP_VORN_QUARVEL_DIAG,
                                              make<CKivVornQuarvelDiagReaderDialog>,
                                              DiagnosticRecord,
                                              {{"startAutomaticCheckBox", false},
                                               {"useFilterCheckBox", true},
                                               {"filterAddressSpinBox", 256},
                                               {"filterCountSpinBox", 5},
                                               {"timeoutSpinBox", 1},
                                               {"threshold1SpinBox", 2},
                                               {"threshold2SpinBox", 3}},
                                              DiagnosticRecord,
                                              2};
    }

    void showsWritesAndReboots()
    {
        QFETCH(Member, member);
        Bench bench(withRecord(application(member.application), member.record));
        const std::unique_ptr<ApplicationSettingsDialog> dialog(member.make());
        QCOMPARE(dialog->exec(Bench().reader()), 0);
        QSignalSpy jobs(dialog.get(), &ReaderSettingsDialog::appendGlobalJob);
        QSignalSpy closings(dialog.get(), &QDialog::finished);

        const int result = run(*dialog, bench, [&](WindowDriver& window) {
            QCOMPARE(window.pane(), "-- Retrieved Settings from reader --");
            for (const QString& name : member.shown.keys()) {
                const QVariant wanted = member.shown[name];
                const bool isFlag = wanted.type() == QVariant::Bool;
                QVERIFY2((isFlag ? window.isChecked(name) : window.value(name)) == wanted.toDouble(), qPrintable(name));
            }
            window.click("setSettingsButton");
            QCOMPARE(lastSent(bench.device()).toHex(), "01" + hexBytes(member.writtenBack).toHex());
            QCOMPARE(window.pane(), "-- Wrote Settings to reader --");
            window.saveScreenshot(QTest::currentDataTag());
            window.click("rebootButton");
        });

        QCOMPARE(result, QDialog::Accepted);
        QCOMPARE(closings.size(), 1);
        QCOMPARE(jobs.size(), member.rebootJobs);
        QTRY_COMPARE(bench.device().restartCount(), 1);
        QCOMPARE(bench.device().commands().last(), Command::Reboot);
    }

    void tabMovesFromTheFieldsToTheButtonsBelowThem_data()
    {
        QTest::addColumn<MakeDialog>("make");
        QTest::newRow("keyboard") << &make<CKivVornHidKeyboardReaderDialog>;
        QTest::newRow("dongle") << &make<CKivVornPrandelAppReaderDialog>;
        QTest::newRow("minimum count") << &make<CKivVornPlovarReaderDialog>;
        QTest::newRow("detection") << &make<CKivVornStennicReaderDialog>;
        QTest::newRow("temperature") << &make<CKivVornFemtorReaderDialog>;
        QTest::newRow("buzzer") << &make<CKivVornZORVBuzzerAppReaderDialog>;
        QTest::newRow("diagnostic") << &make<CKivVornQuarvelDiagReaderDialog>;
    }

    void tabMovesFromTheFieldsToTheButtonsBelowThem()
    {
        QFETCH(MakeDialog, make);
        const std::unique_ptr<ApplicationSettingsDialog> dialog(make());
        auto* pages = dialog->findChild<QTabWidget*>("tabWidget");
        QStringList order;
        QStringList onPages;
        for (QWidget* widget = pages; widget != dialog.get(); widget = widget->nextInFocusChain()) {
            const bool isPart = widget->focusProxy() && widget->focusProxy()->isAncestorOf(widget);
            if (!(widget->focusPolicy() & Qt::TabFocus) || isPart || pages->tabBar()->isAncestorOf(widget))
                continue;
            order << widget->objectName();
            if (widget != pages && pages->isAncestorOf(widget))
                onPages << widget->objectName();
        }
        const QStringList below = {"storeButton", "restoreButton", "rebootButton", "infoEdit", "okButton"};
        QCOMPARE(order, QStringList("tabWidget") + onPages + below);
        QCOMPARE(onPages.mid(0, 2), QStringList({"reloadSettingsButton", "setSettingsButton"}));
        QVERIFY(onPages.size() > 2);
    }

    void reportsEveryFailureAndWritesNothingUnread()
    {
        Bench bench(application(APP_VORN_PLOVAR));
        bench.device().refuse(Command::Application);
        CKivVornPlovarReaderDialog dialog;
        run(dialog, bench, [&](WindowDriver& window) {
            const auto failure = [&](const char* button) {
                window.click(button);
                return window.paneState() == StatusPane::Error ? window.pane() : "not red";
            };
            QVERIFY(!window.isEnabled("setSettingsButton") && !window.isEnabled("timeoutSpinBox"));
            QCOMPARE(failure("startDetectionPushButton"), "-- Could not start detection --");
            QCOMPARE(failure("restoreButton"), "-- Could not get Settings --");

            bench.device().clearFaults();
            window.click("reloadSettingsButton");
            QCOMPARE(window.paneState(), StatusPane::Ok);
            bench.device().addFault(CommandFault::onEveryCommand());
            QCOMPARE(failure("setSettingsButton"), "-- Could not write Settings --");
            QCOMPARE(failure("storeButton"), "-- Could not store settings --");
            QCOMPARE(failure("restoreButton"), "-- Could not restore factory settings --");
            QCOMPARE(failure("reloadSettingsButton"), "-- Could not get Settings --");
            QVERIFY(!window.isEnabled("setSettingsButton"));
            QVERIFY(bench.unplug());
            QVERIFY(!window.isOpen());
        });
    }

    void startingTheDetectionLetsTheReaderGo()
    {
        Bench bench(withRecord(application(APP_VORN_STENNIC, 1), "00000001"));
        CKivVornStennicReaderDialog dialog;
        QSignalSpy jobs(&dialog, &ReaderSettingsDialog::appendGlobalJob);
        const int result = run(dialog, bench, [](WindowDriver& window) {
            window.click("restoreButton");
            QCOMPARE(window.value("timeoutSpinBox"), 3000);
            window.click("startDetectionPushButton");
        });
        QCOMPARE(result, QDialog::Accepted);
        QCOMPARE(lastSent(bench.device()).toHex(), "10");
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs[0][1].toList().mid(0, 2), QVariantList({"Starting detection...", 1000U}));
        QTRY_COMPARE(bench.device().hostCount(), 0);
    }

    void aRefusedOrLostReaderNeverGetsTheDialog()
    {
        ModalAnswers modals;
        Bench old(application(APP_VORN_FEMTOR, 1));
        Bench dying(application(APP_VORN_FEMTOR, 2).withFault(CommandFault::on(Command::Application).dropLink()));
        Bench current(application(APP_VORN_FEMTOR, 0x8000));
        CKivVornFemtorReaderDialog dialog;
        modals.expectBox();
        QCOMPARE(dialog.exec(old.reader()), 0);
        QCOMPARE(modals.last().title, "Wrong Firmware Version");
        QCOMPARE(dialog.exec(dying.reader()), 0);
        run(dialog, current, [&](WindowDriver& window) {
            QVERIFY(old.unplug());
            QVERIFY(window.isOpen());
        });
    }

    void anOldDongleShowsTheFormsDefaultsForWhatItLacks()
    {
        Bench newer(application(APP_VORN_PRANDEL, 2));
        Bench older(application(APP_VORN_PRANDEL, 1));
        CKivVornPrandelAppReaderDialog dialog;
        run(dialog, newer, [](WindowDriver& window) { QVERIFY(window.isEnabled("attenuationSpinBox")); });
        run(dialog, older, [&](WindowDriver& window) {
            QVERIFY(!window.isEnabled("hidGroupBox") && !window.isEnabled("powerSafeTimeSpinBox"));
            QCOMPARE(window.value("attenuationSpinBox"), 5);
            QCOMPARE(window.value("powerSafeTimeSpinBox"), 1000);
            window.click("setSettingsButton");
            QCOMPARE(lastSent(older.device()).size(), 13);
        });
    }

    void theFilterMaskFollowsItsCountAndMustBeComplete()
    {
        ModalAnswers modals;
        Bench bench(withRecord(application(APP_VORN_QUARVEL_DIAG), DiagnosticRecord));
        CKivVornQuarvelDiagReaderDialog dialog;
        run(dialog, bench, [&](WindowDriver& window) {
            const auto maskFor = [&](int count) {
                window.setValue("filterCountSpinBox", count);
                return window.text("filterMaskLineEdit");
            };
            const auto refusal = [&](const char* field) {
                window.type(field, "123");
                modals.expectBox();
                window.click("setSettingsButton");
                return modals.last().text;
            };
            QCOMPARE(maskFor(2), "01-02");
            QCOMPARE(maskFor(4), "01-02-00-00");
            bench.device().clearLog();
            QCOMPARE(refusal("filterMaskLineEdit"), "The Filter Mask is not valid!");
            QCOMPARE(maskFor(0), "<zero>");
            QCOMPARE(refusal("readPasswordLineEdit"), "The password is not valid!");
            QCOMPARE(bench.device().log().size(), 0);

            window.type("readPasswordLineEdit", "11223344");
            window.select("filterMemBankComboBox", "EPC");
            window.click("setSettingsButton");
            QCOMPARE(lastSent(bench.device()), hexBytes("01 00 01 01 0100 00 11223344 0001 0002 0003"));
        });
    }

    void anEmptyMaskThatWasReadLeavesTheFieldEmpty()
    {
        Bench bench(withRecord(application(APP_VORN_QUARVEL_DIAG), "00 01 09 0100 00 C0FFEE42 0001 0002 0003"));
        CKivVornQuarvelDiagReaderDialog dialog;
        run(dialog, bench, [&](WindowDriver& window) {
            QCOMPARE(window.value("filterCountSpinBox"), 0);
            QCOMPARE(window.text("filterMaskLineEdit"), "");
            window.click("setSettingsButton");
            QCOMPARE(lastSent(bench.device()), hexBytes("01 00 01 09 0100 00 C0FFEE42 0001 0002 0003"));
        });
    }

    void theSearchLightsItsLampsAndEndsWithTheDialog()
    {
        Bench bench(application(APP_VORN_QUARVEL_DIAG).with<DiagnosticApplication>([](DiagnosticApplication& search) {
            search.searchResults = {hexBytes("00"), hexBytes("02 02 AB CD")};
        }));
        SimulatedReader& device = bench.device();
        CKivVornQuarvelDiagReaderDialog dialog;
        run(dialog, bench, [&](WindowDriver& window) {
            window.showTab("App Test");
            device.answerOnce(Command::Application, Status::Refused);
            window.click("startButton");
            QCOMPARE(window.pane(), "-- Could not start search --");
            QCOMPARE(window.text("startButton"), "Start");

            window.click("startButton");
            QCOMPARE(lastSent(device).toHex(), "02");
            QTRY_COMPARE(window.text("tagIdLineEdit"), "AB-CD");
            const auto isGreen = [&](const char* lamp) {
                return window.find(lamp)->palette().window().color() == QColor(Qt::green).lighter(150);
            };
            QVERIFY(isGreen("led1") && isGreen("led2") && !isGreen("led3"));
            window.saveScreenshot("search");

            device.answerOnce(Command::Application, Status::Refused);
            window.click("startButton");
            QCOMPARE(window.pane(), "-- Could not stop search --");
            window.click("startButton");
            window.click("okButton");
        });
        QCOMPARE(lastSent(device).toHex(), "03");

        run(dialog, bench, [&](WindowDriver& window) {
            QCOMPARE(window.text("startButton") + window.text("tagIdLineEdit"), "Start");
            window.click("startButton");
            device.clearLog();
            window.click("rebootButton");
        });
        QTRY_COMPARE(device.commands(), QList<Command>({Command::Application, Command::Reboot}));
        QCOMPARE(lastSent(device).toHex(), "03");
    }

    void theScannerShowsOnlyAChosenModeAndAWholeText()
    {
        ModalAnswers modals;
        Bench bench(application(APP_VORN_SCANNER));
        CKivScannerDialog dialog;
        run(dialog, bench, [&](WindowDriver& window) {
            modals.expectBox();
            window.click("setLcdModeButton");
            window.select("lcdModeBox", "Off");
            window.click("setLcdModeButton");
            QCOMPARE(window.pane(), "-- Lcd Mode set Off --");

            window.type("customLine1Edit", "ABCDE");
            window.type("customLine2Edit", "12345678");
            window.click("setCustomTextButton");
            QCOMPARE(window.pane(), "-- Could not set Lcd Text to ABCDE 12345678 --");
            QCOMPARE(window.paneState(), StatusPane::Error);
            window.type("customLine1Edit", "<b>DEFGH");
            window.click("setCustomTextButton");
            QCOMPARE(window.pane(), "-- Lcd Text set to <b>DEFGH12345678 --");
        });
        QCOMPARE(bench.device().count(Command::Application), 2);
        QCOMPARE(bench.device().with<ScannerApplication>([](auto& scanner) { return scanner.displayMode; }), 2);
        QCOMPARE(bench.device().with<ScannerApplication>([](auto& scanner) { return scanner.displayText; }),
                 "<b>DEFGH12345678");
    }

    void eachApplicationOpensItsOwnDialogFromTheTree_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("title");
        const std::pair<int, const char*> titles[] = {
            {4, "Scanner"},         {16, "Quarvel Diag Reader"}, {17, "FEMTOR Reader"},
            {18, "I²C to UART"},    {20, "HID-Keyboard"},        {21, "Plovar Reader"},
            {22, "Stennic Reader"}, {23, "ZORV Buzz"},           {34, "Prandel Dongle"}};
        for (const auto& [id, title] : titles)
            QTest::addRow("%d", id) << id << title;
    }

    void eachApplicationOpensItsOwnDialogFromTheTree()
    {
        QFETCH(int, id);
        QFETCH(QString, title);
        SimulatedReader device(application(id).withName("Dock"));
        Program program;
        program.attach(device);
        driveDialog<QDialog>([&] { program.chooseFromMenu("Dock", "Application Settings"); },
                             [&](WindowDriver& window) { QVERIFY(window.window()->windowTitle().startsWith(title)); });
    }

    void storedSettingsOutliveTheReboot()
    {
        SimulatedReader device(application(APP_VORN_FEMTOR).withSoftwareRevision(0x00020030).withName("Dock"));
        Program program;
        program.attach(device);
        const auto open = [&] { program.chooseFromMenu("Dock", "Application Settings"); };
        driveDialog<CKivVornFemtorReaderDialog>(open, [&](WindowDriver& window) {
            window.setChecked("autoTempReadCheckBox", false);
            window.type("estimatedTagProcessingTimeSpinBox", "2000");
            window.click("setSettingsButton");
            QCOMPARE(lastSent(device).toHex(), "010007d0");
            window.click("storeButton");
            QCOMPARE(window.pane(), "-- Settings stored  --");
            window.click("rebootButton");
        });
        program.finishJobs();
        QCOMPARE(device.restartCount(), 1);
        driveDialog<CKivVornFemtorReaderDialog>(
            open, [](WindowDriver& window) { QCOMPARE(window.value("estimatedTagProcessingTimeSpinBox"), 2000); });
    }
};

VESMIRA_TEST(ApplicationSettingsTest)
#include "ApplicationSettingsTest.moc"
