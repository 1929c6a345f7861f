#include "VornApplicationSettings.h"

#include "ComboValue.h"
#include "FirmwareGate.h"
#include "PlainMessageBox.h"
#include "QkivKivVornReader.h"
#include "QkivParameters.h"
#include "QkivProgressDialog.h"
#include "ui_CKivVornDialog.h"

using QkivGlobal::RES_OK;

namespace {

constexpr FirmwareGate SendFrequencyGate{264};
constexpr FirmwareGate SingleTagGate{280};
constexpr FirmwareGate PostDetectReadGate{518};
constexpr FirmwareGate PowerSafeCountGate{529};

constexpr int BytesPerWord = 2;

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

} // namespace

VornApplicationSettings::VornApplicationSettings(Ui_CKivVornDialogClass* ui, QWidget* dialog)
    : m_ui(ui)
    , m_dialog(dialog)
    , m_name{ui->readerNameLineEdit}
    , m_location{ui->readerLocationLineEdit}
    , m_inventoryMode{ui->inventoryModeBox}
    , m_powerSafe{ui->powerSafeBox, ui->powerSafeIntervalBox}
    , m_powerSafeCount{ui->powerSafeCountSpinBox}
    , m_sendRssi{ui->sendRSSIBox}
    , m_tagIdHandler{ui->tagIdHandlerComboBox}
    , m_sendFrequency{ui->sendFrequencyBox}
    , m_postDetectRead{ui->postDetectReadOnGroupBox, ui->postDetectReadBankComboBox, ui->postDetectReadAddressSpinBox,
                       ui->postDetectReadSizeSpinBox, ui->postDetectReadPasswordEdit}
{
    ConfigDialog::setInfoEdit(ui->infoEdit);
}

void VornApplicationSettings::begin(QkivKivVornReader* reader)
{
    m_reader = reader;
    m_settings = {};
    offerItems(m_ui->inventoryModeBox, InventoryModes, *reader);
    offerItems(m_ui->tagIdHandlerComboBox, TagIdHandlers, *reader);
    showHeldText(reader->readerName(), m_ui->readerNameLineEdit, m_name);
    showHeldText(reader->readerLocation(), m_ui->readerLocationLineEdit, m_location);

    SendFrequencyGate.apply(*reader, {m_ui->sendFrequencyLabel, m_ui->sendFrequencyBox});
    PostDetectReadGate.apply(*reader, {m_ui->postDetectReadOnGroupBox});
    PowerSafeCountGate.apply(*reader, {m_ui->powerSafeCountLabel, m_ui->powerSafeCountSpinBox});
}

bool VornApplicationSettings::readSettingsFromReader(QkivProgressDialog* progress)
{
    struct Step
    {
        QString subject;
        SettingControls& controls;
        std::function<QkivGlobal::Result()> read;
    };
    Snapshot& s = m_settings;
    const Step steps[] = {
        {"inventory mode", m_inventoryMode, [&] { return m_reader->inventoryMode(s.inventoryMode); }},
        {"power safe", m_powerSafe, [&] { return m_reader->powerSafe(s.powerSafe, s.powerSafeIntervalMs); }},
        {"power safe count", m_powerSafeCount, [&] { return m_reader->powerSafeCount(s.powerSafeCount); }},
        {"send rssi", m_sendRssi, [&] { return m_reader->rssiEnabled(s.sendRssi); }},
        {"tag id handler", m_tagIdHandler, [&] { return m_reader->tagIdHandler(s.tagIdHandler); }},
        {"send frequency", m_sendFrequency, [&] { return m_reader->readFrequencyEnabled(s.sendFrequency); }},
        {"post detect read", m_postDetectRead,
         [&] {
             return m_reader->postDetectReadParams(s.postDetectRead, s.postDetectBank, s.postDetectWordAddress,
                                                   s.postDetectByteCount, s.postDetectPassword);
         }},
    };

    bool allRead = true;
    for (const Step& step : steps) {
        progress->increasePorgressBar();
        if (!step.controls.isOffered())
            continue;
        const bool ok = infoAppendResult(step.read(), "OK:  Read " + step.subject, "ERR: Read " + step.subject);
        step.controls.setKnown(ok);
        allRead &= ok;
    }

    showSnapshot();
    for (const Step& step : steps)
        step.controls.noteShown();
    return allRead;
}

bool VornApplicationSettings::writeSettingsToReader(QkivProgressDialog* progress)
{
    using Self = VornApplicationSettings;
    const struct
    {
        bool (Self::*write)();
        SettingControls* controls; // null for a step that decides for itself
    } steps[] = {
        {&Self::setReaderName, &m_name},
        {&Self::setReaderLocation, &m_location},
        {&Self::setInventoryMode, &m_inventoryMode},
        {&Self::setPowerSafe, nullptr},
        {&Self::setSendRSSI, &m_sendRssi},
        {&Self::setSendFrequency, &m_sendFrequency},
        {&Self::setTagIdHandler, &m_tagIdHandler},
        {&Self::setPostDetectReadParams, &m_postDetectRead},
    };

    bool allWritten = true;
    for (const auto& [write, controls] : steps) {
        if (controls && !controls->mayBeWritten())
            continue;
        const bool ok = (this->*write)();
        if (ok && controls)
            controls->setKnown(true);
        allWritten &= ok;
        progress->increasePorgressBar();
    }
    return allWritten;
}

void VornApplicationSettings::showSnapshot()
{
    ComboValue::selectData(m_ui->inventoryModeBox, m_settings.inventoryMode);
    m_ui->powerSafeBox->setChecked(m_settings.powerSafe);
    m_ui->powerSafeIntervalBox->setValue(m_settings.powerSafeIntervalMs);
    m_ui->powerSafeCountSpinBox->setValue(m_settings.powerSafeCount);
    m_ui->sendRSSIBox->setChecked(m_settings.sendRssi);
    ComboValue::selectData(m_ui->tagIdHandlerComboBox, m_settings.tagIdHandler);
    m_ui->sendFrequencyBox->setChecked(m_settings.sendFrequency);

    m_ui->postDetectReadOnGroupBox->setChecked(m_settings.postDetectRead);
    m_ui->postDetectReadBankComboBox->setCurrentIndex(m_settings.postDetectBank);
    m_ui->postDetectReadAddressSpinBox->setValue(m_settings.postDetectWordAddress);
    m_ui->postDetectReadSizeSpinBox->setValue(m_settings.postDetectByteCount / BytesPerWord);
    m_ui->postDetectReadPasswordEdit->setPassword(m_settings.postDetectPassword);
}

bool VornApplicationSettings::setReaderName()
{
    const QString name = m_ui->readerNameLineEdit->text();
    return infoAppendResult(m_reader->setReaderName(name), "OK:  Wrote Reader Name set to " + name,
                            "-- Could not set Reader Name to" + name + " --");
}

bool VornApplicationSettings::setReaderLocation()
{
    const QString location = m_ui->readerLocationLineEdit->text();
    return infoAppendResult(m_reader->setReaderLocation(location), "OK:  Wrote Reader Location to " + location,
                            "-- Could not set Reader Location to" + location + " --");
}

bool VornApplicationSettings::setInventoryMode()
{
    const QComboBox* box = m_ui->inventoryModeBox;
    const ushort mode = ComboValue::dataOr(box, m_settings.inventoryMode);
    return infoAppendResult(m_reader->setInventoryMode(mode), "OK:  Wrote Inventory Mode to " + itemText(box, mode),
                            "-- Could not set Inventory Mode to " + box->currentText() + " --");
}

bool VornApplicationSettings::setPowerSafe()
{
    const bool writesInterval = m_powerSafe.mayBeWritten();
    if (writesInterval && !writePowerSafeInterval())
        return false;
    if (m_powerSafeCount.mayBeWritten() && !writePowerSafeCount())
        return false;
    if (writesInterval)
        infoAppend("OK:  Wrote " + powerSafeText(m_ui->powerSafeBox->isChecked(), m_ui->powerSafeIntervalBox->value()));
    return true;
}

bool VornApplicationSettings::writePowerSafeInterval()
{
    const bool on = m_ui->powerSafeBox->isChecked();
    const ushort intervalMs = m_ui->powerSafeIntervalBox->value();
    if (m_reader->setPowerSafe(on, intervalMs) != RES_OK)
        return fail(powerSafeNotSetLine(on, intervalMs));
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

bool VornApplicationSettings::setSendRSSI()
{
    const bool on = m_ui->sendRSSIBox->isChecked();
    return infoAppendResult(m_reader->setRssiEnabled(on), "OK:  Wrote Send RSSI set " + onOff(on),
                            "-- Could not turn RSSI " + onOff(on) + " --");
}

bool VornApplicationSettings::setSendFrequency()
{
    const bool on = m_ui->sendFrequencyBox->isChecked();
    return infoAppendResult(m_reader->setReadFrequencyEnabled(on), "OK:  Wrote Send Frequency " + onOff(on),
                            "-- Could not turn Frequency " + onOff(on) + " --");
}

bool VornApplicationSettings::setTagIdHandler()
{
    const QComboBox* box = m_ui->tagIdHandlerComboBox;
    const uchar handler = ComboValue::dataOr(box, m_settings.tagIdHandler);
    return infoAppendResult(m_reader->setTagIdHandler(handler),
                            "OK:  Wrote Tag id handler to " + itemText(box, handler),
                            "-- Could not set tag id handler " + box->currentText() + " --");
}

bool VornApplicationSettings::setPostDetectReadParams()
{
    const std::optional<QByteArray> password = m_ui->postDetectReadPasswordEdit->password();
    if (!password) {
        PlainMessageBox::critical(m_dialog, "Error", "The password for Post Detect Read is not valid!");
        return false;
    }
    const QkivGlobal::Result result = m_reader->setPostDetectReadParams(
        m_ui->postDetectReadOnGroupBox->isChecked(),
        ComboValue::indexOr(m_ui->postDetectReadBankComboBox, m_settings.postDetectBank),
        m_ui->postDetectReadAddressSpinBox->value(), m_ui->postDetectReadSizeSpinBox->value() * BytesPerWord,
        *password);
    return infoAppendResult(result, "OK:  Wrote Post Detect Read Params",
                            "-- Could not set Post Detect Read Params --");
}

bool VornApplicationSettings::fail(const QString& line)
{
    infoAppendError(line);
    return false;
}
