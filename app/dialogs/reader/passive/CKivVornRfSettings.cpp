/*
 * Moves the RF settings between the reader, the snapshot m_settings and the controls of the form.
 * Reading goes through the steps into the snapshot and from there to the controls by
 * loadRfSettings; writing goes the other way, with readAntennaSpec refreshing the snapshot before
 * the steps send it. Each step ties a getter and a setter to fields of that snapshot, so the
 * reader calls never touch the widgets. init has to run before anything is written, as it supplies
 * the reader that the steps call.
 */
#include "CKivVornRfSettings.h"

#include "ComboValue.h"
#include "FirmwareGate.h"
#include "PlainMessageBox.h"
#include "QkivKivVornReader.h"
#include "ui_CKivVornDialog.h"

namespace {

using namespace Kiv::VornParameter;

// A gate made from one parameter can stand for a whole group of controls: the one of LinkFrequency
// also decides about the coding, and the one of EpcSize about the LBT tab.
constexpr FirmwareGate LinkGate{gateOf(LinkFrequency)};
constexpr FirmwareGate SensitivityGate{Kiv::VornFeature::Sensitivity};
constexpr FirmwareGate LbtAndEpcSizeGate{gateOf(EpcSize)};
constexpr FirmwareGate HandleAndPcGate{gateOf(SendHandle)};
constexpr FirmwareGate PopulationGate{gateOf(Session)};
constexpr FirmwareGate SelectionGate{gateOf(SelectionMask1)};
constexpr FirmwareGate Rn16AndBrandIdGate{gateOf(SendRn16)};
constexpr quint8 ApplicationWithFixedLink = 9;

constexpr int BytesPerWord = 2;
// In the order listen time, idle time, longest allocation time and RSSI threshold, as in
// readLbtParams.
constexpr LBT_PARAMS EtsiLbtParams{0, 0, 1000, -40};
constexpr LBT_PARAMS FccLbtParams{1, 0, 400, -40};

/// Moving either slider past the other takes that one along.
void keepInOrder(QSlider* lower, QSlider* upper)
{
    // The two connections cannot call each other forever, because setValue with an unchanged value
    // emits nothing. With the sliders at 3 and 5, moving the lower one to 7 takes the upper one to
    // 7; that one's signal then asks the lower one for min(7, 7), which it already has.
    QObject::connect(lower, &QSlider::valueChanged, upper,
                     [upper](int value) { upper->setValue(qMax(value, upper->value())); });
    QObject::connect(upper, &QSlider::valueChanged, lower,
                     [lower](int value) { lower->setValue(qMin(value, lower->value())); });
}

QString slotCountText(const QSlider* qSlider)
{
    // The sliders hold the exponent Q, so a position of 4 is shown as 16 slots.
    return QString::number(1 << qSlider->value());
}

} // namespace

// createSteps already uses m_ui and the mask editors, so the class must declare m_steps after
// them: members are initialized in the order of their declaration, not of this list. The editors
// are given the masks inside m_settings, which is why showMask and takeMask need no argument.
CKivVornRfSettings::CKivVornRfSettings(Ui_CKivVornDialogClass* ui, QWidget* dialog)
    : m_ui(ui)
    , m_dialog(dialog)
    , m_frequencyTable(ui, dialog)
    , m_mask1Editor({ui->selMask1_useGroupBox, ui->selMask1_memBankComboBox, ui->selMask1_addressSpinBox,
                     ui->selMask1_countSpinBox, ui->selMask1_maskLineEdit},
                    m_settings.mask1)
    , m_mask2Editor({ui->selMask2_useGroupBox, ui->selMask2_memBankComboBox, ui->selMask2_addressSpinBox,
                     ui->selMask2_countSpinBox, ui->selMask2_maskLineEdit},
                    m_settings.mask2)
    , m_steps(ui->infoEdit, createSteps())
{
    // Covers the sliders at any depth below the tab widget, so a new one there refreshes the
    // labels without a connection of its own.
    for (const QSlider* slider : ui->rfTabWidget->findChildren<QSlider*>())
        connect(slider, &QSlider::valueChanged, this, &CKivVornRfSettings::updateValueLabels);
    // The two pairs share the initial slider and so form a chain: with 2, 4 and 6, raising the
    // minimum to 7 takes the initial value to 7, and that takes the maximum along.
    keepInOrder(ui->minimalSlotsSlider, ui->initialSlotsSlider);
    keepInOrder(ui->initialSlotsSlider, ui->maximalSlotsSlider);
    // activated reports only choices made by the user. Setting the index in code does not load a
    // profile, so loadRfSettings calls the slot itself.
    connect(ui->lbtProfileBox, qOverload<int>(&QComboBox::activated), this, &CKivVornRfSettings::loadLbtProfileTable);
}

bool CKivVornRfSettings::init(QkivKivVornReader* reader, QkivProgressDialog* progress)
{
    // Comes first, since both the gates and the steps use m_reader.
    m_reader = reader;
    applyFirmwareGates();
    const bool ok = m_steps.read(progress);
    // The controls are filled even if a step failed, so they show whatever the snapshot holds by
    // then. noteShown has to wait until they do.
    loadRfSettings();
    m_steps.noteShown();
    return ok;
}

bool CKivVornRfSettings::canReadAntennaSpec() const
{
    if (m_mask1Editor.isComplete() && m_mask2Editor.isComplete())
        return true;
    // With both masks incomplete, the message names the first, and the second is reported on the
    // next attempt.
    PlainMessageBox::warning(m_dialog, "Input Error",
                             m_mask1Editor.isComplete() ? "The entered selection mask #2 is not valid."
                                                        : "The entered selection mask #1 is not valid.");
    return false;
}

bool CKivVornRfSettings::writeSettingsToReader(QkivProgressDialog* progress)
{
    // The setters take their values from the snapshot, so without this call the user's input would
    // not be sent.
    readAntennaSpec();
    return m_steps.write(progress);
}

/// The step for a getter and a setter that take the same fields of the snapshot.
template <typename Get, typename Set, typename... Values>
SettingSteps::Step CKivVornRfSettings::step(SettingSteps::Subject subject, SettingControls controls, Get get, Set set,
                                            Values&... values)
{
    // The fields are captured by reference: the getter writes into them, and the setter sends what
    // they hold when it is called, not when the step was made. Only objects that live as long as
    // the steps, such as members of m_settings, may be passed here.
    return {subject, std::move(controls), [this, get, &values...] { return (m_reader->*get)(values...); },
            [this, set, &values...] { return (m_reader->*set)(values...); }};
}

// Builds the table that pairs each setting with its controls and its reader calls. Settings whose
// getter and setter take the same fields go through step; attenuation, sensitivity and frequency
// have lambdas of their own, because their getters also deliver limits that the setters do not
// take.
std::vector<SettingSteps::Step> CKivVornRfSettings::createSteps()
{
    using R = QkivKivVornReader;
    const Ui_CKivVornDialogClass& ui = *m_ui;
    // Has to stay a reference. The lambdas below capture it by reference and run long after this
    // function has returned; with a copy they would refer to a local that is gone.
    RF_SETTINGS& s = m_settings;
    // clang-format off
    return {
        {{"attenuation"}, {ui.attenuationSlider},
         [&] { return m_reader->getAttenuation(s.maxAttenuation, s.currentAttenuation); },
         [&] { return m_reader->setAttenuation(s.currentAttenuation); }},
        {{"sensitivity"}, {ui.sensitivitySlider},
         [&] { return m_reader->getSensitivity(s.maxSensitivity, s.minSensitivity, s.currentSensitivity); },
         [&] { return m_reader->setSensitivity(s.currentSensitivity, s.currentSensitivity); }},
        step({"modulation depth"}, {ui.modulationDepthSlider},
             &R::modulationDepth, &R::setModulationDepth, s.modulationDepth),
        {{"frequency", "frequency", "frequency", "freqeuncy"}, frequencyControls(),
         [&] { return m_reader->getFrequency(s.frequencyMode, s.maxFrequencyCount, s.frequencies); },
         [&] { return m_reader->setFrequency(s.frequencyMode, s.frequencies); }},
        step({"lbt params", "LBT params"},
             {ui.lbtListenTimeBox, ui.lbtIdleTimeBox, ui.lbtMaxAllocationTimeBox, ui.lbtRssiThresholdSlider},
             &R::getLbtParams, &R::setLbtParams,
             s.lbt.listenTime, s.lbt.idleTime, s.lbt.maxAllocationTime, s.lbt.rssiThreshold),
        step({"Gen2 Link Frequency"}, {ui.linkFreqeuncyBox}, &R::linkFrequency, &R::setLinkFrequency, s.linkFrequency),
        step({"Gen2 Coding"}, {ui.codingBox}, &R::coding, &R::setCoding, s.coding),
        step({"Gen2 EPC Size", "Gen2 EPC size"}, {ui.epcSizeSlider}, &R::epcSize, &R::setEpcSize, s.epcSize),
        step({"Gen2 Send Handle"}, {ui.sendHandleCheckBox}, &R::sendHandle, &R::setSendHandle, s.sendHandle),
        step({"Gen2 Send PC"}, {ui.sendPCCheckBox}, &R::sendPC, &R::setSendPC, s.sendPC),
        step({"Gen2 Send RN16"}, {ui.sendRN16CheckBox}, &R::sendRN16, &R::setSendRN16, s.sendRN16),
        step({"Gen2 Initial Q", "Gen2 Initial Q", "Gen2 Q", "Gen2 Q"},
             {ui.initialSlotsSlider, ui.minimalSlotsSlider, ui.maximalSlotsSlider},
             &R::q, &R::setQ, s.initialQ, s.minQ, s.maxQ),
        step({"Gen2 Q Method"}, {ui.slotsAdjustComboBox}, &R::qMethod, &R::setQMethod, s.qMethod),
        step({"Gen2 Session"}, {ui.sessionComboBox}, &R::session, &R::setSession, s.session),
        step({"Gen2 Inventory Rounds"}, {ui.inventoryRoundsSpinBox},
             &R::inventoryRounds, &R::setInventoryRounds, s.inventoryRounds),
        step({"Gen2 Selection Mask #1"}, m_mask1Editor.settingControls(), &R::selectionMask1, &R::setSelectionMask1,
             s.mask1.bank, s.mask1.bitAddress, s.mask1.bitCount, s.mask1.bytes),
        step({"Gen2 Selection Mask #2"}, m_mask2Editor.settingControls(), &R::selectionMask2, &R::setSelectionMask2,
             s.mask2.bank, s.mask2.bitAddress, s.mask2.bitCount, s.mask2.bytes),
        step({"Gen2 Query NXP Brand ID"}, {ui.nxpBrandIdCheckBox},
             &R::queryNxpBrandID, &R::setQueryNxpBrandID, s.nxpBrandId),
    };
    // clang-format on
}

SettingControls CKivVornRfSettings::frequencyControls() const
{
    // One setter sends both the hopping mode and the table, so both belong to the shown values:
    // with hopping on and two frequencies the list has three entries, the flag first. The lambda
    // reads the widgets anew on each call.
    const auto shownValues = [this] {
        QVariantList values{m_ui->freqRandomHoppingBox->isChecked()};
        for (const uint frequency : m_frequencyTable.readFreqeuncyTable())
            values.append(frequency);
        return values;
    };
    return {m_ui->frequencyTableWidget, shownValues};
}

void CKivVornRfSettings::applyFirmwareGates()
{
    const QkivReaderInterface& reader = *m_reader;
    const Ui_CKivVornDialogClass& ui = *m_ui;
    // Set for either outcome, so a tab disabled for one reader is enabled again for the next.
    ui.gen2Tab->setEnabled(QkivGlobal::applicationId(reader.readerTypeExact()) != ApplicationWithFixedLink);

    LinkGate.apply(reader, {ui.linkFrequencyLabel, ui.linkFreqeuncyBox, ui.codingLabel, ui.codingBox});
    SensitivityGate.apply(reader, {ui.sensitivityDescriptionLabel, ui.sensitivitySlider, ui.sensitivityLabel});
    LbtAndEpcSizeGate.apply(reader, {ui.lbtTab, ui.epcSizeLabel, ui.epcSizeSlider, ui.epcSizeValueLabel});
    HandleAndPcGate.apply(reader, {ui.sendHandleLabel, ui.sendHandleCheckBox, ui.sendPCLabel, ui.sendPCCheckBox});
    PopulationGate.apply(reader, {ui.gen2PopulationTab});
    SelectionGate.apply(reader, {ui.selMask1_useGroupBox, ui.selMask2_useGroupBox});
    Rn16AndBrandIdGate.apply(reader, {ui.sendRN16Label, ui.sendRN16CheckBox, ui.nxpBrandIdCheckBox});
}

void CKivVornRfSettings::loadRfSettings()
{
    const RF_SETTINGS& s = m_settings;
    // Any mode other than 0 is shown as hopping, and readAntennaSpec turns the box back into 1 or
    // 0.
    m_ui->freqRandomHoppingBox->setChecked(s.frequencyMode != 0);
    m_frequencyTable.showCurrent(s.frequencies);

    // Keeps the reader's own values as the first profile, so the user can return to them after
    // trying another. The copy has to be made before loadLbtProfileTable, which fills the boxes
    // from it.
    m_currentLbtParams = s.lbt;
    m_ui->lbtProfileBox->setCurrentIndex(0);
    loadLbtProfileTable();

    // The range comes before the value, because a slider cuts a value down to the range it has at
    // that moment.
    m_ui->attenuationSlider->setRange(0, s.maxAttenuation);
    m_ui->attenuationSlider->setValue(s.currentAttenuation);
    // The slider counts upwards from maxSensitivity, which is the lower number. With a maximum of
    // -90, a minimum of -60 and a current value of -70 the range is 0 to 30 and the position 20;
    // readAntennaSpec gets -90 + 20 = -70 back.
    m_ui->sensitivitySlider->setRange(0, s.minSensitivity - s.maxSensitivity);
    m_ui->sensitivitySlider->setValue(s.currentSensitivity - s.maxSensitivity);
    m_ui->modulationDepthSlider->setValue(s.modulationDepth);

    m_ui->linkFreqeuncyBox->setCurrentIndex(s.linkFrequency);
    m_ui->codingBox->setCurrentIndex(s.coding);
    // The slider counts words, so 12 bytes are position 6.
    m_ui->epcSizeSlider->setValue(s.epcSize / BytesPerWord);
    m_ui->sendHandleCheckBox->setChecked(s.sendHandle);
    m_ui->sendPCCheckBox->setChecked(s.sendPC);
    m_ui->sendRN16CheckBox->setChecked(s.sendRN16);

    // The initial value goes first. As long as the minimum is not above it and the maximum not
    // below it, setting those two afterwards does not push it away through the coupling of the
    // sliders.
    m_ui->initialSlotsSlider->setValue(s.initialQ);
    m_ui->minimalSlotsSlider->setValue(s.minQ);
    m_ui->maximalSlotsSlider->setValue(s.maxQ);
    m_ui->slotsAdjustComboBox->setCurrentIndex(s.qMethod);
    m_ui->sessionComboBox->setCurrentIndex(s.session);
    m_ui->inventoryRoundsSpinBox->setValue(s.inventoryRounds);

    m_mask1Editor.showMask();
    m_mask2Editor.showMask();
    m_ui->nxpBrandIdCheckBox->setChecked(s.nxpBrandId);
    // A slider whose position stays the same emits nothing, yet its label can be out of date: the
    // sensitivity text also depends on maxSensitivity, which may have changed with the reader.
    updateValueLabels();
}

// The reverse of loadRfSettings, with the same offsets and units. A setting added to one has to be
// added to the other, or its control is shown but not sent, or sent but not shown. The limits in
// the snapshot stay as the reader gave them.
void CKivVornRfSettings::readAntennaSpec()
{
    RF_SETTINGS& s = m_settings;
    s.frequencies = m_frequencyTable.readFreqeuncyTable();
    s.frequencyMode = m_ui->freqRandomHoppingBox->isChecked() ? 1 : 0;
    s.lbt = readLbtParams();

    s.currentAttenuation = m_ui->attenuationSlider->value();
    s.currentSensitivity = static_cast<short>(s.maxSensitivity + m_ui->sensitivitySlider->value());
    s.modulationDepth = m_ui->modulationDepthSlider->value();

    // The snapshot's present value is passed along as the fallback for a box that offers no usable
    // index.
    s.linkFrequency = ComboValue::indexOr(m_ui->linkFreqeuncyBox, s.linkFrequency);
    s.coding = ComboValue::indexOr(m_ui->codingBox, s.coding);
    s.epcSize = m_ui->epcSizeSlider->value() * BytesPerWord;
    s.sendHandle = m_ui->sendHandleCheckBox->isChecked();
    s.sendPC = m_ui->sendPCCheckBox->isChecked();
    s.sendRN16 = m_ui->sendRN16CheckBox->isChecked();

    s.initialQ = m_ui->initialSlotsSlider->value();
    s.minQ = m_ui->minimalSlotsSlider->value();
    s.maxQ = m_ui->maximalSlotsSlider->value();
    s.qMethod = ComboValue::indexOr(m_ui->slotsAdjustComboBox, s.qMethod);
    s.session = ComboValue::indexOr(m_ui->sessionComboBox, s.session);
    s.inventoryRounds = m_ui->inventoryRoundsSpinBox->value();

    m_mask1Editor.takeMask();
    m_mask2Editor.takeMask();
    s.nxpBrandId = m_ui->nxpBrandIdCheckBox->isChecked();
}

void CKivVornRfSettings::loadLbtProfileTable()
{
    // The order has to match the entries of lbtProfileBox, with the reader's own values at index
    // 0.
    const QVector<LBT_PARAMS> profiles{m_currentLbtParams, EtsiLbtParams, FccLbtParams};
    // An index outside the list, such as -1 for no selection, falls back to the reader's own
    // values. Choosing a profile only fills the controls; the reader gets the values with the next
    // write.
    loadLbtParams(profiles.value(m_ui->lbtProfileBox->currentIndex(), m_currentLbtParams));
}

void CKivVornRfSettings::loadLbtParams(const LBT_PARAMS& params)
{
    m_ui->lbtListenTimeBox->setValue(params.listenTime);
    m_ui->lbtIdleTimeBox->setValue(params.idleTime);
    m_ui->lbtMaxAllocationTimeBox->setValue(params.maxAllocationTime);
    m_ui->lbtRssiThresholdSlider->setValue(params.rssiThreshold);
}

LBT_PARAMS CKivVornRfSettings::readLbtParams() const
{
    // Filled by position, so the order must follow the members of LBT_PARAMS. The casts are needed
    // because braces do not allow narrowing from int.
    return {static_cast<ushort>(m_ui->lbtListenTimeBox->value()), static_cast<ushort>(m_ui->lbtIdleTimeBox->value()),
            static_cast<ushort>(m_ui->lbtMaxAllocationTimeBox->value()),
            static_cast<short>(m_ui->lbtRssiThresholdSlider->value())};
}

void CKivVornRfSettings::updateValueLabels()
{
    // The slider holds an offset, so the base is added to show dBm: position 20 above -90 reads
    // -70 dBm.
    const int sensitivity = m_settings.maxSensitivity + m_ui->sensitivitySlider->value();
    const int epcBytes = m_ui->epcSizeSlider->value() * BytesPerWord;
    m_ui->lbtRssiThresholdLabel->setText(QString("%1 dBm").arg(m_ui->lbtRssiThresholdSlider->value()));
    m_ui->attenuationLabel->setText(QString("%1 steps").arg(m_ui->attenuationSlider->value()));
    m_ui->sensitivityLabel->setText(QString("%1 dBm").arg(sensitivity));
    m_ui->modulationDepthLabel->setText(QString::number(m_ui->modulationDepthSlider->value()) + " %");
    // Position 0 stands for a dynamic size, while position 6 reads 12 Bytes.
    m_ui->epcSizeValueLabel->setText(epcBytes == 0 ? "Dynamic" : QString("%1 Bytes").arg(epcBytes));
    m_ui->initialSlotsValueLabel->setText(slotCountText(m_ui->initialSlotsSlider));
    m_ui->minimalSlotsValueLabel->setText(slotCountText(m_ui->minimalSlotsSlider));
    m_ui->maximalSlotsValueLabel->setText(slotCountText(m_ui->maximalSlotsSlider));
}
