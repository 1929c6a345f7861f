/*
 * Describes the settings of the tab as steps whose lambdas read from the reader, write to it, fill
 * the controls and word the result. begin must come first: it builds the steps for the reader,
 * fills the combo boxes and shows the texts that the reader object holds. Reading and writing then
 * run through m_steps. Power safe and post detect read use member functions for their writes,
 * because they compare the result or check the input and add their own status lines.
 */
#include "VornApplicationSettings.h"

#include "ComboValue.h"
#include "FirmwareGate.h"
#include "PlainMessageBox.h"
#include "QkivKivVornReader.h"
#include "QkivParameters.h"
#include "ui_CKivVornDialog.h"

#include <memory>

using namespace Kiv::VornParameter;
using QkivGlobal::RES_OK;
using QkivGlobal::Result;

namespace {

constexpr FirmwareGate SingleTagGate{Kiv::VornFeature::SingleTagValues};

constexpr char ReadFailurePrefix[] = "ERR: Read ";
constexpr int BytesPerWord = 2;

// The arguments of one postDetectReadParams call, kept together so that the lambdas of the step
// can share them.
struct PostDetectValues
{
    bool on = false;
    uchar bank = 0;
    ushort wordAddress = 0;
    uchar byteCount = 0;
    QByteArray password = QByteArray(4, '\0');
};

// An entry without a gate is offered for every reader. The value becomes the item's data, so
// leaving out a gated entry does not change the meaning of those after it.
struct ComboItem
{
    const char* text;
    int value;
    std::optional<FirmwareGate> gate = std::nullopt;
};

constexpr ComboItem InventoryModes[] = {
    {"Standard-Multi-Tag", 2},
    {"Standard-Single-Tag", 4, SingleTagGate},
    {"Fast-Multi-Tag", 0},
    {"Fast-Single-Tag", 1},
    {"NXP Read-Protected Inventory", Kiv::NxpReadProtectedInventory},
};

constexpr ComboItem TagIdHandlers[] = {
    {"Send-Tag-Id Immediately", Kiv::TagIdHandler::SendImmediately},
    {"Send-Tag-Id Once", Kiv::TagIdHandler::SendOnce},
    {"Send-Tag-Id & Stop", Kiv::TagIdHandler::SendAndStop, SingleTagGate},
};

template <typename Items>
void offerItems(QComboBox* box, const Items& items, const QkivReaderInterface& reader)
{
    // begin can run again for another reader, whose firmware may admit other entries.
    box->clear();
    for (const ComboItem& item : items) {
        if (!item.gate || item.gate->admits(reader))
            box->addItem(item.text, item.value);
    }
}

/// For a text that was read when the reader attached; it is null if that failed.
void showHeldText(const QString& text, QLineEdit* edit, SettingControls& controls)
{
    edit->setText(text);
    // Null and empty differ here: an empty name was read successfully and counts as known, a null
    // one does not.
    controls.setKnown(!text.isNull());
    controls.noteShown();
}

QString onOff(bool on)
{
    return on ? "On" : "Off";
}

QString itemText(const QComboBox* box, int value)
{
    return box->currentText() + " (" + QString::number(value) + ")";
}

QString powerSafeText(bool on, int intervalMs)
{
    return "Power Safe " + onOff(on) + " with an interval of " + QString::number(intervalMs);
}

QString powerSafeNotSetLine(bool on, int intervalMs)
{
    return "-- Could not set " + powerSafeText(on, intervalMs) + " --";
}

using Reader = QkivKivVornReader;

/// A setting shown in a check box. The value read stays for a later failed read to show.
template <typename Class>
SettingSteps::Step checkBoxStep(const char* subject, QCheckBox* box, const QPointer<Reader>& reader,
                                Result (Class::*get)(bool&), Result (Class::*set)(bool), const QString& written,
                                const QString& notWritten)
{
    // Shared, because the lambdas outlive this call and show must see what read has stored, even
    // after the step is copied.
    const auto held = std::make_shared<bool>(false);
    SettingSteps::Step step{{subject}, {box}};
    // The getter may belong to a base class of Reader, as the one for RSSI does, which is why
    // Class is a template parameter.
    step.read = [=, &reader] { return (reader->*get)(*held); };
    step.write = [=, &reader] { return (reader->*set)(box->isChecked()); };
    step.show = [=] { box->setChecked(*held); };
    step.writeLines = [=] {
        const QString state = onOff(box->isChecked());
        // The closing dashes are added here, so callers pass the failure text without them: "--
        // Could not turn RSSI " becomes "-- Could not turn RSSI On --".
        return SettingSteps::WriteLines{written + state, notWritten + state + " --"};
    };
    return step;
}

/// A setting shown as the item of a combo box whose data is the reader's value.
template <typename Value>
SettingSteps::Step comboStep(const char* subject, QComboBox* box, const QPointer<Reader>& reader,
                             Result (Reader::*get)(Value&), Result (Reader::*set)(Value), const QString& written,
                             const QString& notWritten)
{
    const auto held = std::make_shared<Value>(0);
    SettingSteps::Step step{{subject}, {box}};
    step.read = [=, &reader] { return (reader->*get)(*held); };
    // The reader's value may have no item in the box, since offerItems leaves out gated entries.
    // The value last read is therefore passed along as the fallback.
    step.write = [=, &reader] { return (reader->*set)(ComboValue::dataOr(box, *held)); };
    step.show = [=] { ComboValue::selectData(box, *held); };
    step.writeLines = [=] {
        return SettingSteps::WriteLines{written + itemText(box, ComboValue::dataOr(box, *held)),
                                        notWritten + box->currentText() + " --"};
    };
    return step;
}

/// A text that the reader object holds since the reader attached, so it is not read again.
SettingSteps::Step textStep(const SettingControls& controls, QLineEdit* edit, const QPointer<Reader>& reader,
                            Result (QkivReaderInterface::*set)(const QString&), const QString& written,
                            const QString& notWritten)
{
    // Has neither read nor show, hence the empty subject. begin fills the field and sets the known
    // state through showHeldText.
    SettingSteps::Step step{{""}, controls};
    step.write = [=, &reader] { return (reader->*set)(edit->text()); };
    step.writeLines = [=] {
        return SettingSteps::WriteLines{written + edit->text(), notWritten + edit->text() + " --"};
    };
    return step;
}

} // namespace

VornApplicationSettings::VornApplicationSettings(Ui_CKivVornDialogClass* ui, QWidget* dialog)
    : m_ui(ui)
    , m_dialog(dialog)
    , m_status(ui->infoEdit)
    , m_name{ui->readerNameLineEdit}
    , m_location{ui->readerLocationLineEdit}
    , m_powerSafe{ui->powerSafeBox, ui->powerSafeIntervalBox}
    , m_powerSafeCount{ui->powerSafeCountSpinBox}
    , m_postDetectRead{ui->postDetectReadOnGroupBox, ui->postDetectReadBankComboBox, ui->postDetectReadAddressSpinBox,
                       ui->postDetectReadSizeSpinBox, ui->postDetectReadPasswordEdit}
{
}

void VornApplicationSettings::begin(QkivKivVornReader* reader)
{
    m_reader = reader;
    // createSteps allocates new held values, which is how those of the previous reader are
    // forgotten.
    m_steps = SettingSteps(m_ui->infoEdit, createSteps(), ReadFailurePrefix);
    // The items must be in place before a read, because comboStep selects them by their data.
    offerItems(m_ui->inventoryModeBox, InventoryModes, *reader);
    offerItems(m_ui->tagIdHandlerComboBox, TagIdHandlers, *reader);
    showHeldText(reader->readerName(), m_ui->readerNameLineEdit, m_name);
    showHeldText(reader->readerLocation(), m_ui->readerLocationLineEdit, m_location);
    m_steps.offerTo(*reader);
}

bool VornApplicationSettings::readSettingsFromReader(QkivProgressDialog* progress)
{
    const bool ok = m_steps.read(progress);
    m_steps.noteShown();
    return ok;
}

bool VornApplicationSettings::writeSettingsToReader(QkivProgressDialog* progress)
{
    return m_steps.write(progress);
}

/// In the order in which they are read; the reader takes the send-frequency flag before the tag-id handler.
std::vector<SettingSteps::Step> VornApplicationSettings::createSteps()
{
    // Both references name objects that outlive this call, the dialog's ui and the member
    // m_reader. The lambdas may therefore capture them by reference, and they see a reader that is
    // assigned or cleared later.
    Ui_CKivVornDialogClass& ui = *m_ui;
    const QPointer<Reader>& reader = m_reader;

    const auto powerSafe = std::make_shared<std::pair<bool, ushort>>(false, 1);
    SettingSteps::Step powerSafeStep{{"power safe"}, m_powerSafe};
    powerSafeStep.read = [=, &reader] { return reader->powerSafe(powerSafe->first, powerSafe->second); };
    powerSafeStep.show = [=, &ui] {
        ui.powerSafeBox->setChecked(powerSafe->first);
        ui.powerSafeIntervalBox->setValue(powerSafe->second);
    };
    // Writes the count too, since both are checked against what the reader kept.
    powerSafeStep.checkedWrite = [this] { return setPowerSafe(); };
    // One writable part is enough to run the step, since setPowerSafe leaves out the other.
    powerSafeStep.isWritten = [this] { return m_powerSafe.mayBeWritten() || m_powerSafeCount.mayBeWritten(); };

    const auto powerSafeCount = std::make_shared<ushort>(1);
    // Only reads and shows. The count is written by setPowerSafe, as part of the step before.
    SettingSteps::Step powerSafeCountStep{{"power safe count"}, m_powerSafeCount};
    powerSafeCountStep.read = [=, &reader] { return reader->powerSafeCount(*powerSafeCount); };
    powerSafeCountStep.show = [=, &ui] { ui.powerSafeCountSpinBox->setValue(*powerSafeCount); };
    powerSafeCountStep.gate = gateOf(PowerSafeCount);
    powerSafeCountStep.gated = {ui.powerSafeCountLabel, ui.powerSafeCountSpinBox};

    SettingSteps::Step sendFrequencyStep =
        checkBoxStep("send frequency", ui.sendFrequencyBox, reader, &Reader::readFrequencyEnabled,
                     &Reader::setReadFrequencyEnabled, "OK:  Wrote Send Frequency ", "-- Could not turn Frequency ");
    // Refers to the position in the list below: the previous step there is the tag-id handler.
    // Inserting a step between the two would break the write order.
    sendFrequencyStep.writtenBeforePrevious = true;
    sendFrequencyStep.gate = gateOf(SendFrequency);
    sendFrequencyStep.gated = {ui.sendFrequencyLabel, ui.sendFrequencyBox};

    const auto postDetect = std::make_shared<PostDetectValues>();
    SettingSteps::Step postDetectStep{{"post detect read"}, m_postDetectRead};
    postDetectStep.read = [=, &reader] {
        PostDetectValues& p = *postDetect;
        return reader->postDetectReadParams(p.on, p.bank, p.wordAddress, p.byteCount, p.password);
    };
    postDetectStep.show = [=, &ui] {
        ui.postDetectReadOnGroupBox->setChecked(postDetect->on);
        // The index is the bank number itself here, whereas the combo steps select by item data.
        ui.postDetectReadBankComboBox->setCurrentIndex(postDetect->bank);
        ui.postDetectReadAddressSpinBox->setValue(postDetect->wordAddress);
        // The box counts words, so 8 bytes show as 4. setPostDetectReadParams multiplies by the
        // same factor when it writes.
        ui.postDetectReadSizeSpinBox->setValue(postDetect->byteCount / BytesPerWord);
        ui.postDetectReadPasswordEdit->setPassword(postDetect->password);
    };
    // The password is checked before anything is written.
    postDetectStep.checkedWrite = [this, postDetect] { return setPostDetectReadParams(postDetect->bank); };
    postDetectStep.gate = gateOf(PostDetectRead);
    postDetectStep.gated = {ui.postDetectReadOnGroupBox};

    return {
        textStep(m_name, ui.readerNameLineEdit, reader, &QkivReaderInterface::setReaderName,
                 "OK:  Wrote Reader Name set to ", "-- Could not set Reader Name to"),
        textStep(m_location, ui.readerLocationLineEdit, reader, &QkivReaderInterface::setReaderLocation,
                 "OK:  Wrote Reader Location to ", "-- Could not set Reader Location to"),
        comboStep("inventory mode", ui.inventoryModeBox, reader, &Reader::inventoryMode, &Reader::setInventoryMode,
                  "OK:  Wrote Inventory Mode to ", "-- Could not set Inventory Mode to "),
        powerSafeStep,
        powerSafeCountStep,
        checkBoxStep("send rssi", ui.sendRSSIBox, reader, &QkivKivReader::rssiEnabled, &QkivKivReader::setRssiEnabled,
                     "OK:  Wrote Send RSSI set ", "-- Could not turn RSSI "),
        comboStep("tag id handler", ui.tagIdHandlerComboBox, reader, &Reader::tagIdHandler, &Reader::setTagIdHandler,
                  "OK:  Wrote Tag id handler to ", "-- Could not set tag id handler "),
        sendFrequencyStep,
        postDetectStep,
    };
}

// Writes the interval first and stops at the first failure, so a rejected interval also keeps the
// count from being written. The success line waits until both parts are through and appears only
// if the interval was written; a count written alone adds no line.
bool VornApplicationSettings::setPowerSafe()
{
    // Kept from the start, because writePowerSafeInterval changes the known state of m_powerSafe
    // before the second test.
    const bool writesInterval = m_powerSafe.mayBeWritten();
    if (writesInterval && !writePowerSafeInterval())
        return false;
    if (m_powerSafeCount.mayBeWritten() && !writePowerSafeCount())
        return false;
    if (writesInterval)
        m_status.append("OK:  Wrote " +
                        powerSafeText(m_ui->powerSafeBox->isChecked(), m_ui->powerSafeIntervalBox->value()));
    return true;
}

// Writes the switch and the interval, reads them back and succeeds only if both are unchanged. If
// 100 ms is written and 50 ms comes back, the box changes to 50 and the result is false.
bool VornApplicationSettings::writePowerSafeInterval()
{
    const bool on = m_ui->powerSafeBox->isChecked();
    const ushort intervalMs = m_ui->powerSafeIntervalBox->value();
    if (m_reader->setPowerSafe(on, intervalMs) != RES_OK)
        return fail(powerSafeNotSetLine(on, intervalMs));
    // Set as soon as the reader has accepted the write, so it holds even if reading back fails.
    m_powerSafe.setKnown(true);

    bool heldOn = false;
    ushort heldIntervalMs = 0;
    if (m_reader->powerSafe(heldOn, heldIntervalMs) != RES_OK)
        return fail("-- Could not get " + powerSafeText(on, heldIntervalMs) + " --");
    if (heldOn == on && heldIntervalMs == intervalMs)
        return true;

    m_ui->powerSafeBox->setChecked(heldOn);
    m_ui->powerSafeIntervalBox->setValue(heldIntervalMs);
    return fail(powerSafeNotSetLine(on, heldIntervalMs));
}

// Follows the same course as the interval: write, mark as known, read back, compare. A differing
// count replaces the one in the box and makes the step fail.
bool VornApplicationSettings::writePowerSafeCount()
{
    const ushort count = m_ui->powerSafeCountSpinBox->value();
    if (m_reader->setPowerSafeCount(count) != RES_OK)
        return fail("-- Could not set Power Safe Count of " + QString::number(count) + " --");
    m_powerSafeCount.setKnown(true);

    ushort heldCount = 0;
    if (m_reader->powerSafeCount(heldCount) != RES_OK)
        return fail("-- Could not get Power Safe Count --");
    if (heldCount == count)
        return true;

    m_ui->powerSafeCountSpinBox->setValue(heldCount);
    return fail(powerSafeNotSetLine(m_ui->powerSafeBox->isChecked(), m_ui->powerSafeIntervalBox->value()));
}

// bankRead is the bank last read. It serves as the fallback for a box without a selection, which
// is what setCurrentIndex leaves when that bank has no entry.
bool VornApplicationSettings::setPostDetectReadParams(uchar bankRead)
{
    const std::optional<QByteArray> password = m_ui->postDetectReadPasswordEdit->password();
    // Leaves before the reader is touched. The message box is the only report made here; no status
    // line is added.
    if (!password) {
        PlainMessageBox::critical(m_dialog, "Error", "The password for Post Detect Read is not valid!");
        return false;
    }
    const Result result = m_reader->setPostDetectReadParams(
        m_ui->postDetectReadOnGroupBox->isChecked(), ComboValue::indexOr(m_ui->postDetectReadBankComboBox, bankRead),
        m_ui->postDetectReadAddressSpinBox->value(), m_ui->postDetectReadSizeSpinBox->value() * BytesPerWord,
        *password);
    const bool ok = m_status.appendResult(result, "OK:  Wrote Post Detect Read Params",
                                          "-- Could not set Post Detect Read Params --");
    // A failed write leaves the known state as it was. After a successful one the controls match
    // what was sent, even if the earlier read had failed.
    if (ok)
        m_postDetectRead.setKnown(true);
    return ok;
}

// Returns false in each case, so that a caller can report and leave in one statement.
bool VornApplicationSettings::fail(const QString& line)
{
    m_status.appendError(line);
    return false;
}
