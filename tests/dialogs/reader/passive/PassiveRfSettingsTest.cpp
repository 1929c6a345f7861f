/*
 * Checks how the RF tabs of the settings dialog turn parameter bytes into widgets and back again.
 * A test seeds the simulated reader, through its spec or setParameter(), before open() makes the
 * dialog read it, then changes widgets in the script. Afterwards it compares the exact bytes,
 * channel lists or payloads that reached the device. Store and OK both write, so a script that
 * clicks both expects two writes for each parameter.
 */
#include "GrantPermissions.h"
#include "PassiveSettingsBench.h"
#include "TestRunner.h"

#include <QCheckBox>
#include <QTableWidget>

using Kiv::Command;
using Frequencies = QList<quint32>;
using namespace Kiv::VornParameter;

class PassiveRfSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void writesUntouchedSettingsBackAsTheyWere()
    {
        // The values differ in form on purpose: single bytes, a triple and two masks. In
        // SelectionMask1 the count 0C means 12 bits, which take two mask bytes, AB C0.
        // SelectionMask2 has a count of 00 and no mask bytes, so it opens as not in use and its
        // line edit is disabled.
        const QMap<quint16, QByteArray> values{
            {ModulationDepth, fromHex("50")},
            {LinkFrequency, fromHex("05")},
            {Coding, fromHex("03")},
            {EpcSize, fromHex("0C")},
            {SendHandle, fromHex("01")},
            {SendPc, fromHex("00")},
            {SendRn16, fromHex("01")},
            {QValues, fromHex("06 02 09")},
            {QMethod, fromHex("01")},
            {Session, fromHex("02")},
            {InventoryRounds, fromHex("C8")},
            {SelectionMask1, fromHex("02 00000010 0C ABC0")},
            {SelectionMask2, fromHex("03 00000001 00")},
            {QueryNxpBrandId, fromHex("01")},
        };
        PassiveSettingsBench bench;
        for (const quint16 address : values.keys())
            bench.device().setParameter(address, values[address]);
        bench.open([](WindowDriver& window) {
            QCOMPARE(window.text("epcSizeValueLabel"), "12 Bytes");
            QCOMPARE(window.text("modulationDepthLabel"), "80 %");
            QCOMPARE(window.text("selMask1_maskLineEdit"), "AB-C0");
            QVERIFY(window.isEnabled("selMask1_maskLineEdit") && !window.isEnabled("selMask2_maskLineEdit"));
            window.click("storeButton");
            window.click("okButton");
        });
        // Both writes have to match the seeded bytes exactly, so a value that is rounded or
        // reordered on its way through a widget would show up here.
        for (const quint16 address : values.keys())
            QCOMPARE(bench.device().parameterWrites(address), QByteArrayList({values[address], values[address]}));
        QCOMPARE(bench.device().settings().frequencies, bench.device().factorySettings().frequencies);
    }

    void writesWhatTheUserSet()
    {
        PassiveSettingsBench bench;
        bench.open([](WindowDriver& window) {
            showRfTab(window, "LBT");
            // Choosing a profile fills the fields with its values, and "Current" brings back those
            // of the reader. The idle time is therefore set after FCC has been chosen, or the
            // profile would replace it.
            window.select("lbtProfileBox", "ETSI");
            QCOMPARE(window.value("lbtMaxAllocationTimeBox"), 1000);
            window.select("lbtProfileBox", "Current");
            QCOMPARE(window.text("lbtRssiThresholdLabel"), "-47 dBm");
            window.select("lbtProfileBox", "FCC");
            window.setValue("lbtIdleTimeBox", 3);
            window.showTab("UHF");
            QCOMPARE(window.value("sensitivitySlider"), 20);
            window.setValue("sensitivitySlider", 35);
            QCOMPARE(window.text("sensitivityLabel"), "-55 dBm");
            window.showTab("Gen2");
            QCOMPARE(window.text("epcSizeValueLabel"), "Dynamic");
            // The slider counts in units of two bytes, so 9 is stored as an EpcSize of 18.
            window.setValue("epcSizeSlider", 9);
            window.select("codingBox", "Miller8");
            window.setChecked("sendPCCheckBox");
            window.showTab("Custom");
            window.setChecked("nxpBrandIdCheckBox");
            window.click("okButton");
        });
        const Sim::DeviceSettings held = bench.device().settings();
        // The second word is the idle time of 3 set by hand. The rest comes with the FCC profile:
        // 0x0190 is 400, and 0xFFD8 is -40 as a signed 16-bit number.
        QCOMPARE(bench.device().payloads(Command::SetListenBeforeTalk), QByteArrayList{fromHex("0001 0003 0190 FFD8")});
        QCOMPARE(held.sensitivity, -55);
        QCOMPARE(held.byte(EpcSize), 18);
        QCOMPARE(held.byte(Coding), 3);
        // The two boxes left alone must stay off, which shows that ticking one send option does
        // not switch on its neighbours.
        QVERIFY(held.isOn(SendPc) && held.isOn(QueryNxpBrandId) && !held.isOn(SendHandle) && !held.isOn(SendRn16));
    }

    void leavesAFixedLinkAlone()
    {
        PassiveSettingsBench bench(Sim::passiveReader().withApplication(9));
        bench.open([](WindowDriver& window) {
            // For this reader the dialog neither reads nor writes Coding, while Session is still
            // written, so the rest of the Gen2 settings is not skipped with it.
            QVERIFY(!window.pane().contains("Coding"));
            window.click("okButton");
        });
        QVERIFY(bench.device().parameterWrites(Coding).isEmpty());
        QCOMPARE(bench.device().parameterWrites(Session).size(), 1);

        // The same dialog object is opened for a second reader, so a box disabled for the first
        // one has to be enabled again.
        Bench standard;
        bench.openFor(standard, [](WindowDriver& window) { QVERIFY(window.isEnabled("codingBox")); });
    }

    void sendsTheChannelsOfAProfile_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<uint>("first");
        QTest::addColumn<uint>("last");
        // The row name doubles as the profile to select. Frequencies are in kHz, and count and
        // ends together suggest the channel step: 25 channels from 903000 to 927000 are 1000
        // apart, 50 from 902750 to 927250 are 500 apart.
        QTest::newRow("ETSI") << 4 << 865700U << 867500U;
        QTest::newRow("ETSI Upper") << 4 << 916300U << 919900U;
        QTest::newRow("FCC - 25 Channel") << 25 << 903000U << 927000U;
        QTest::newRow("FCC - 50 Channel") << 50 << 902750U << 927250U;
        QTest::newRow("Japan") << 4 << 916800U << 920400U;
    }

    void sendsTheChannelsOfAProfile()
    {
        // The reader starts with a single channel that is no first or last channel of the
        // profiles, so a selection that is not written cannot pass.
        PassiveSettingsBench bench(
            Sim::passiveReader().withSettings([](Sim::DeviceSettings& settings) { settings.frequencies = {868000}; }));
        bench.open([](WindowDriver& window) {
            showRfTab(window, "Frequency");
            window.select("freqProfileBox", QTest::currentDataTag());
            QVERIFY(!window.isEnabled("freqAddChannelButton"));
            window.click("okButton");
        });
        const Frequencies held = bench.device().settings().frequencies;
        QTEST(held.size(), "count");
        QTEST(held.first(), "first");
        QTEST(held.last(), "last");
    }

    void addsChannelsWithinTheirRegionUntilUnlocked()
    {
        PassiveSettingsBench bench;
        bench.open([&](WindowDriver& window) {
            const auto add = [&](const QVariantList& answers) {
                // A region is asked for first and a frequency second. All answers are queued
                // before the click, since the prompts block until they are answered.
                for (const QVariant& answer : answers)
                    bench.modals.expectInput(answer);
                window.click("freqAddChannelButton");
            };
            showRfTab(window, "Frequency");
            add({"ETSI", 866.3});
            // 925.0 MHz lies above the region and ends up as its upper limit, 921000 kHz. With the
            // permission granted below, no region is asked for and 800.003 MHz is taken as
            // entered.
            add({"ETSI Upper", 925.0});
            grantPermissions({Permissions::READER_FREQUENCY_UNLIMITED});
            add({800.003});

            const auto* table = window.find<QTableWidget>("frequencyTableWidget");
            QCOMPARE(table->item(0, 1)->text(), "800.003 MHz");
            // Rows are sorted by frequency, so row 1 is the channel next above 800.003 MHz, and
            // unticking it removes it from the result. Here the cell widget is the check box
            // itself, so the cast needs no child lookup.
            static_cast<QCheckBox*>(table->cellWidget(1, 0))->click();
            bench.modals.expectInputAndCancel();
            add({});
            window.setChecked("freqRandomHoppingBox");
            window.click("okButton");
        });
        QCOMPARE(bench.device().settings().frequencies, Frequencies({800003, 866300, 866900, 867500, 921000}));
        QCOMPARE(bench.device().settings().frequencyMode, 1);
    }

    void keepsTheSlotCountsInOrder()
    {
        // The bytes are the initial, minimal and maximal Q, and the labels show two to that power:
        // 04 02 08 means 16, 4 and 256 slots.
        PassiveSettingsBench bench(Sim::passiveReader().withParameter(QValues, fromHex("04 02 08")));
        bench.open([](WindowDriver& window) {
            const auto slotsAfter = [&](const QString& slider, int q) {
                window.setValue(slider, q);
                return window.text("minimalSlotsValueLabel") + ' ' + window.text("initialSlotsValueLabel") + ' ' +
                       window.text("maximalSlotsValueLabel");
            };
            showRfTab(window, "Gen2 - Population");
            // The slider that was moved wins and pushes the others along. An initial Q of 10 lifts
            // the maximum from 256 to 1024, and a maximum of 3 then pulls the initial value down
            // to 8. A minimum of 15 lifts all three to 32768, and a maximum of 0 brings them down
            // to one slot.
            QCOMPARE(slotsAfter("initialSlotsSlider", 10), "4 1024 1024");
            QCOMPARE(slotsAfter("maximalSlotsSlider", 3), "4 8 8");
            QCOMPARE(slotsAfter("minimalSlotsSlider", 15), "32768 32768 32768");
            QCOMPARE(slotsAfter("maximalSlotsSlider", 0), "1 1 1");
        });
    }

    void fitsAMaskToItsBitCount()
    {
        PassiveSettingsBench bench(Sim::passiveReader().withParameter(SelectionMask1, fromHex("00 00000020 10 ABCD")));
        bench.open([](WindowDriver& window) {
            showRfTab(window, "Gen2 - Select");
            // 20 bits need three bytes, so ABCD is filled up with a zero byte, and the count is
            // written as 0x14.
            window.type("selMask1_countSpinBox", "20");
            QCOMPARE(window.text("selMask1_maskLineEdit"), "AB-CD-00");
            window.setChecked("selMask2_useGroupBox");
            // The spin box stops at 255, so the last digit typed is refused and 25 remains.
            window.type("selMask2_countSpinBox", "256");
            QCOMPARE(window.value("selMask2_countSpinBox"), 25);
            window.setValue("selMask2_countSpinBox", 255);
            window.select("selMask2_memBankComboBox", "User");
            window.click("okButton");
        });
        QCOMPARE(bench.device().parameter(SelectionMask1), fromHex("01 00000020 14 ABCD00"));
        // 255 bits round up to 32 mask bytes, which is the longest mask the count byte 0xFF can
        // ask for.
        QCOMPARE(bench.device().parameter(SelectionMask2), fromHex("03 00000020 FF") + QByteArray(32, '\0'));
    }

    void writesNothingWhileAMaskInUseIsIncomplete()
    {
        PassiveSettingsBench bench;
        const int result = bench.open([&](WindowDriver& window) {
            showRfTab(window, "Gen2 - Select");
            for (const QString group : {"selMask1_", "selMask2_"}) {
                window.setChecked(group + "useGroupBox");
                // 8 bits need two hex digits, so the single "A" is incomplete.
                window.setValue(group + "countSpinBox", 8);
                window.type(group + "maskLineEdit", "A");
                bench.device().clearLog();
                bench.modals.expectBox();
                window.click("okButton");
                // The masks are checked before anything is sent, so a bad mask cannot leave the
                // reader with half of the settings written.
                QVERIFY(bench.device().commands().isEmpty());
                // Taking the mask out of use lets the next round fail on the other mask alone, and
                // the last OK go through.
                window.setChecked(group + "useGroupBox", false);
            }
            window.click("okButton");
        });
        QCOMPARE(result, QDialog::Accepted);
        QCOMPARE(bench.modals.texts(), QStringList({"The entered selection mask #1 is not valid.",
                                                    "The entered selection mask #2 is not valid."}));
        // Of the three clicks on OK only the last one wrote. A mask out of use goes out with a
        // count of 00 and no mask bytes, although 8 had been entered.
        QCOMPARE(bench.device().parameterWrites(SelectionMask1), QByteArrayList{fromHex("01 00000020 00")});
    }
};

VESMIRA_TEST(PassiveRfSettingsTest)
#include "PassiveRfSettingsTest.moc"
