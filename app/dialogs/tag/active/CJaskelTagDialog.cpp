#include "CJaskelTagDialog.h"

#include "CGenericReadWriteDialog.h"
#include "FormFonts.h"
#include "JaskelFields.h"
#include "PlainMessageBox.h"
#include "QkivBytes.h"
#include "QkivGenericTag.h"
#include "Settings.h"
#include "ui_CJaskelTagDialog.h"

#include <QDesktopServices>

using namespace QkivGlobal;
using QkivPayload::pack;
namespace Code = Jaskel::Code;
namespace Commands = Jaskel::Commands;

namespace {

constexpr char BadTimeText[] = "The time is not valid!";
constexpr char BadNumberText[] = "The phone number is not valid!";
constexpr uint AnyAntenna = 1;

QString payloadText(const Jaskel::Command& command, const QByteArray& payload)
{
    const bool isAttenuation = command.bank == Commands::Attenuation.bank;
    return isAttenuation ? QString::number(static_cast<uchar>(payload[0])) : bytesToString(payload);
}

void showTime(Jaskel::ScheduleTime time, QCheckBox* usedBox, QLineEdit* edit)
{
    usedBox->setChecked(time.isUsed());
    edit->setText(Jaskel::timeText(time));
}

std::optional<Jaskel::ScheduleTime> enteredTime(const QCheckBox* usedBox, const QLineEdit* edit)
{
    return usedBox->isChecked() ? Jaskel::parseScheduleTime(edit->text()) : Jaskel::ScheduleTime();
}

} // namespace

void CJaskelTagDialog::Group::setEnabled(bool enabled) const
{
    for (QWidget* field : fields)
        field->setEnabled(enabled);
    if (button)
        button->setEnabled(enabled);
}

void CJaskelTagDialog::Group::reset()
{
    for (QWidget* field : qAsConst(fields))
        JaskelFields::reset(field);
    setEnabled(false);
    lastRead.clear();
}

CJaskelTagDialog::CJaskelTagDialog(QWidget* parent)
    : ActiveTagDialog(parent)
    , m_ui(std::make_unique<Ui_CJaskelTagDialogClass>())
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    setInfoEdit(m_ui->infoEdit);
    createGroups();
    connectButtons();
}

CJaskelTagDialog::~CJaskelTagDialog() = default;

int CJaskelTagDialog::exec(QkivReaderInterface* ph, const QString& tagId, uint)
{
    return execFor(ph, tagId);
}

void CJaskelTagDialog::prepare()
{
    m_ui->tagIdEdit->setText(tag().tagId());
    m_ui->cmdStateComboBox->setCurrentIndex(0);
    for (auto& [topic, group] : m_groups)
        group.reset();
}

void CJaskelTagDialog::createGroups()
{
    const Ui_CJaskelTagDialogClass& ui = *m_ui;
    const QList<QSpinBox*> intervals = JaskelFields::intervalBoxes(ui);
    // clang-format off
    m_groups = {
        {Topic::Version, {Commands::Version, {ui.versionLineEdit}}},
        {Topic::Date, {Commands::Date, {ui.dateLineEdit}, ui.setDatePushButton}},
        {Topic::Time, {Commands::Time, {ui.timeLineEdit}, ui.setTimePushButton}},
        {Topic::Gps, {Commands::GpsPosition, {ui.gpsTextEdit}, ui.openGpsWebPushButton}},
        {Topic::Attenuation, {Commands::Attenuation, {ui.attenuationSpinBox}, ui.setAttenuationPushButton}},
        {Topic::Server, {Commands::GprsServer, {ui.serverIpLineEdit, ui.serverPortSpinBox},
                         ui.setServerDataPushButton}},
        {Topic::Intervals, {Commands::Intervals, QWidgetList(intervals.begin(), intervals.end()),
                            ui.setIntervallNormalDataPushButton}},
        {Topic::CallParameters, {Commands::CallParameters,
                                 {ui.volume1SpinBox, ui.volume2SpinBox, ui.volume3SpinBox, ui.atGroupBox},
                                 ui.setCallParamsPushButton}},
        {Topic::CallNumber1, {Commands::CallNumber1, {ui.callNumber1LineEdit}, ui.setCallNumber1Button}},
        {Topic::CallNumber2, {Commands::CallNumber2, {ui.callNumber2LineEdit}, ui.setCallNumber2Button}},
        {Topic::CallNumber3, {Commands::CallNumber3, {ui.callNumber3LineEdit}, ui.setCallNumber3Button}},
        {Topic::IAmFine, {Commands::IAmFineSchedule,
                          {ui.iAmFineTimeoutUsedCheckBox, ui.iAmFineTimeoutSpinBox, ui.iAmFineTime1UsedCheckBox,
                           ui.iAmFineTime1LineEdit, ui.iAmFineTime2UsedCheckBox, ui.iAmFineTime2LineEdit},
                          ui.setIAmFinePushButton}},
        {Topic::Tone, {Commands::IAmFineTone,
                       {ui.toneIAmFineFrequencySpinBox, ui.toneIAmFineTimeSpinBox, ui.toneIAmFineTimeoutSpinBox},
                       ui.setToneIAmFinePushButton}},
        {Topic::Accelerometer, {Commands::Accelerometer, {ui.accmeterModeComboBox, ui.accmeterThresholdSpinBox},
                                ui.setAccmeterSettingsPushButton}},
        {Topic::GsmInformation, {Commands::GsmInformation, {ui.gsmInfoEdit}}},
        {Topic::UpdateServer, {Commands::UpdateServer, {ui.updateIpLineEdit, ui.updatePortSpinBox},
                               ui.setUpdateDataPushButton}},
    };
    // clang-format on
}

void CJaskelTagDialog::connectButtons()
{
    using Dialog = CJaskelTagDialog;
    const std::pair<QPushButton*, void (Dialog::*)()> actions[] = {
        {m_ui->okButton, &Dialog::accept},
        {m_ui->cancelButton, &Dialog::reject},
        {m_ui->getVersionPushButton, &Dialog::getVersion},
        {m_ui->setCmdStatePushButton, &Dialog::setCmdState},
        {m_ui->getDatePushButton, &Dialog::getDate},
        {m_ui->setDatePushButton, &Dialog::setDate},
        {m_ui->getTimePushButton, &Dialog::getTime},
        {m_ui->setTimePushButton, &Dialog::setTime},
        {m_ui->getGpsPushButton, &Dialog::getGpsPosition},
        {m_ui->openGpsWebPushButton, &Dialog::openGpsWeb},
        {m_ui->getAttenuationPushButton, &Dialog::getAttenuation},
        {m_ui->setAttenuationPushButton, &Dialog::setAttenuation},
        {m_ui->getServerDataPushButton, &Dialog::getServerData},
        {m_ui->setServerDataPushButton, &Dialog::setServerData},
        {m_ui->getIntervallNormalDataPushButton, &Dialog::getIntervallNormal},
        {m_ui->setIntervallNormalDataPushButton, &Dialog::setIntervallNormal},
        {m_ui->setButtonEmulatePushButton, &Dialog::emulateButton},
        {m_ui->setPhoneCallPushButton, &Dialog::setPhoneCall},
        {m_ui->getCallParamsPushButton, &Dialog::getCallParams},
        {m_ui->setCallParamsPushButton, &Dialog::setCallParams},
        {m_ui->getCallNumber1Button, &Dialog::getCallNumber1},
        {m_ui->setCallNumber1Button, &Dialog::setCallNumber1},
        {m_ui->getCallNumber2Button, &Dialog::getCallNumber2},
        {m_ui->setCallNumber2Button, &Dialog::setCallNumber2},
        {m_ui->getCallNumber3Button, &Dialog::getCallNumber3},
        {m_ui->setCallNumber3Button, &Dialog::setCallNumber3},
        {m_ui->getIAmFinePushButton, &Dialog::getIAmFineData},
        {m_ui->setIAmFinePushButton, &Dialog::setIAmFineData},
        {m_ui->iamfinePushButton, &Dialog::iAmFineQuestion},
        {m_ui->getToneIAmFinePushButton, &Dialog::getToneIAmFineSettings},
        {m_ui->setToneIAmFinePushButton, &Dialog::setToneIAmFineSettings},
        {m_ui->getAccmeterSettingsPushButton, &Dialog::getAccmeterSettings},
        {m_ui->setAccmeterSettingsPushButton, &Dialog::setAccmeterSettings},
        {m_ui->getUpdateDataPushButton, &Dialog::getUpdateData},
        {m_ui->setUpdateDataPushButton, &Dialog::setUpdateData},
        {m_ui->startUpdatePushButton, &Dialog::startUpdate},
        {m_ui->getGSMInfoPushButton, &Dialog::getGSMInfo},
        {m_ui->resetGsmButton, &Dialog::resetGsm},
        {m_ui->rebootDeviceButton, &Dialog::rebootDevice},
        {m_ui->readWritePushButton, &Dialog::readWrite},
    };
    for (const auto& [button, slot] : actions)
        connect(button, &QPushButton::clicked, this, slot);
}

void CJaskelTagDialog::get(Topic topic, const std::function<void(const QByteArray&)>& show)
{
    Group& group = m_groups.at(topic);
    const Jaskel::Command& command = group.command;
    infoSetProcessing("-- Reading --");
    QByteArray payload;
    const TMIResult result = readFromTag(command.bank, command.address, command.readLength, payload);
    if (result != TMI_OK || payload.size() != command.readLength) {
        group.reset();
        handleError(result == TMI_OK ? TMI_ERROR : result, "Could not read data from the tag");
        return;
    }
    infoSetOK("-- Read data from tag - OK -- ");
    infoAppend("Read the data: " + payloadText(command, payload));
    group.lastRead = payload;
    group.setEnabled(true);
    show(payload);
}

void CJaskelTagDialog::set(const Jaskel::Command& command, const QByteArray& payload)
{
    infoSetProcessing("-- Write --");
    if (const TMIResult result = writeToTag(command.bank, command.address, payload); result != TMI_OK) {
        handleError(result, "Could not write data to tag");
        return;
    }
    infoSetOK("-- Write data to tag - OK -- ");
    infoAppend("Wrote the data: " + payloadText(command, payload));
}

void CJaskelTagDialog::set(Topic topic, const std::optional<QByteArray>& payload, const QString& complaint)
{
    if (payload)
        set(m_groups.at(topic).command, *payload);
    else
        complain(complaint);
}

void CJaskelTagDialog::complain(const QString& text)
{
    PlainMessageBox::critical(this, "Error", text);
}

void CJaskelTagDialog::getText(Topic topic, QLineEdit* edit, QString (*toText)(const QByteArray&))
{
    get(topic, [=](const QByteArray& payload) { edit->setText(toText(payload)); });
}

template <typename Record>
void CJaskelTagDialog::getRecord(Topic topic)
{
    get(topic, [this](const QByteArray& payload) {
        auto record = Jaskel::decode<Record>(payload);
        JaskelFields::exchange(FieldExchange(FieldExchange::Show), *m_ui, record);
    });
}

template <typename Record>
void CJaskelTagDialog::setRecord(Topic topic)
{
    auto record = Jaskel::decode<Record>(m_groups.at(topic).lastRead);
    JaskelFields::exchange(FieldExchange(FieldExchange::Take), *m_ui, record);
    set(topic, Jaskel::encode(record));
}

void CJaskelTagDialog::getEndpoint(Topic topic, QLineEdit* address, QSpinBox* port)
{
    get(topic, [=](const QByteArray& payload) {
        const auto endpoint = Jaskel::Endpoint::fromPayload(payload);
        address->setText(endpoint.address);
        port->setValue(endpoint.port);
    });
}

void CJaskelTagDialog::setEndpoint(Topic topic, const QLineEdit* address, const QSpinBox* port)
{
    const auto payload = Jaskel::Endpoint{address->text(), static_cast<quint16>(port->value())}.toPayload();
    if (payload && port->value() == 0)
        complain("The port is not valid!");
    else
        set(topic, payload, "The ip is not valid!");
}

void CJaskelTagDialog::setCallNumber(Topic topic, const QLineEdit* edit)
{
    set(topic, edit->hasAcceptableInput() ? std::optional(edit->text().toLatin1()) : std::nullopt, BadNumberText);
}

void CJaskelTagDialog::getVersion()
{
    getText(Topic::Version, m_ui->versionLineEdit, Jaskel::versionText);
    m_ui->versionLineEdit->setEnabled(false);
}

void CJaskelTagDialog::setCmdState()
{
    set(Commands::CommandState, pack(m_ui->cmdStateComboBox->currentIndex() == 0 ? Code::StateOk : Code::StateReset));
}

void CJaskelTagDialog::getDate()
{
    getText(Topic::Date, m_ui->dateLineEdit, Jaskel::dateText);
}

void CJaskelTagDialog::setDate()
{
    set(Topic::Date, Jaskel::parseDate(m_ui->dateLineEdit->text()), "The date is not valid!");
}

void CJaskelTagDialog::getTime()
{
    getText(Topic::Time, m_ui->timeLineEdit, Jaskel::timeText);
}

void CJaskelTagDialog::setTime()
{
    set(Topic::Time, Jaskel::parseTime(m_ui->timeLineEdit->text()), BadTimeText);
}

void CJaskelTagDialog::getGpsPosition()
{
    get(Topic::Gps, [this](const QByteArray& payload) {
        const auto position = Jaskel::GpsPosition::fromPayload(payload);
        m_ui->gpsTextEdit->setPlainText(position ? position->text() : "No valid data stored..");
        m_ui->openGpsWebPushButton->setEnabled(position.has_value());
        m_position = position.value_or(m_position);
    });
}

void CJaskelTagDialog::openGpsWeb()
{
    QDesktopServices::openUrl(m_position.mapUrl(Settings::d->mapBaseUrl()));
}

void CJaskelTagDialog::getAttenuation()
{
    get(Topic::Attenuation,
        [this](const QByteArray& payload) { m_ui->attenuationSpinBox->setValue(static_cast<uchar>(payload[0])); });
}

void CJaskelTagDialog::setAttenuation()
{
    set(Topic::Attenuation, pack(static_cast<quint8>(m_ui->attenuationSpinBox->value())));
}

void CJaskelTagDialog::getServerData()
{
    getEndpoint(Topic::Server, m_ui->serverIpLineEdit, m_ui->serverPortSpinBox);
}

void CJaskelTagDialog::setServerData()
{
    setEndpoint(Topic::Server, m_ui->serverIpLineEdit, m_ui->serverPortSpinBox);
}

void CJaskelTagDialog::getIntervallNormal()
{
    getRecord<Jaskel::Intervals>(Topic::Intervals);
}

void CJaskelTagDialog::setIntervallNormal()
{
    setRecord<Jaskel::Intervals>(Topic::Intervals);
}

void CJaskelTagDialog::emulateButton()
{
    set(Commands::ButtonEmulation,
        pack(static_cast<quint8>(Code::FirstButton + m_ui->buttonEmulateComboBox->currentIndex())));
}

void CJaskelTagDialog::setPhoneCall()
{
    if (m_ui->phoneCallLineEdit->hasAcceptableInput())
        set(Commands::PhoneCall, Jaskel::phoneCall(m_ui->phoneCallLineEdit->text()));
    else
        complain(BadNumberText);
}

void CJaskelTagDialog::getCallParams()
{
    getRecord<Jaskel::CallParameters>(Topic::CallParameters);
}

void CJaskelTagDialog::setCallParams()
{
    setRecord<Jaskel::CallParameters>(Topic::CallParameters);
}

void CJaskelTagDialog::getCallNumber1()
{
    getText(Topic::CallNumber1, m_ui->callNumber1LineEdit, Jaskel::plainText);
}

void CJaskelTagDialog::setCallNumber1()
{
    setCallNumber(Topic::CallNumber1, m_ui->callNumber1LineEdit);
}

void CJaskelTagDialog::getCallNumber2()
{
    getText(Topic::CallNumber2, m_ui->callNumber2LineEdit, Jaskel::plainText);
}

void CJaskelTagDialog::setCallNumber2()
{
    setCallNumber(Topic::CallNumber2, m_ui->callNumber2LineEdit);
}

void CJaskelTagDialog::getCallNumber3()
{
    getText(Topic::CallNumber3, m_ui->callNumber3LineEdit, Jaskel::plainText);
}

void CJaskelTagDialog::setCallNumber3()
{
    setCallNumber(Topic::CallNumber3, m_ui->callNumber3LineEdit);
}

void CJaskelTagDialog::getIAmFineData()
{
    get(Topic::IAmFine, [this](const QByteArray& payload) {
        const auto schedule = Jaskel::decode<Jaskel::IAmFineSchedule>(payload);
        const bool hasTimeout = schedule.timeoutSeconds != Jaskel::IAmFineSchedule::NoTimeout;
        m_ui->iAmFineTimeoutUsedCheckBox->setChecked(hasTimeout);
        m_ui->iAmFineTimeoutSpinBox->setValue(hasTimeout ? schedule.timeoutSeconds : 0);
        showTime(schedule.time1, m_ui->iAmFineTime1UsedCheckBox, m_ui->iAmFineTime1LineEdit);
        showTime(schedule.time2, m_ui->iAmFineTime2UsedCheckBox, m_ui->iAmFineTime2LineEdit);
    });
}

void CJaskelTagDialog::setIAmFineData()
{
    const auto time1 = enteredTime(m_ui->iAmFineTime1UsedCheckBox, m_ui->iAmFineTime1LineEdit);
    const auto time2 = enteredTime(m_ui->iAmFineTime2UsedCheckBox, m_ui->iAmFineTime2LineEdit);
    if (!time1 || !time2)
        return complain(BadTimeText);
    Jaskel::IAmFineSchedule schedule{Jaskel::IAmFineSchedule::NoTimeout, *time1, *time2};
    if (m_ui->iAmFineTimeoutUsedCheckBox->isChecked())
        schedule.timeoutSeconds = m_ui->iAmFineTimeoutSpinBox->value();
    set(Topic::IAmFine, Jaskel::encode(schedule));
}

void CJaskelTagDialog::iAmFineQuestion()
{
    set(Commands::IAmFineQuestion, pack(Code::AskIfFine));
}

void CJaskelTagDialog::getToneIAmFineSettings()
{
    getRecord<Jaskel::Tone>(Topic::Tone);
}

void CJaskelTagDialog::setToneIAmFineSettings()
{
    setRecord<Jaskel::Tone>(Topic::Tone);
}

void CJaskelTagDialog::getAccmeterSettings()
{
    getRecord<Jaskel::Accelerometer>(Topic::Accelerometer);
}

void CJaskelTagDialog::setAccmeterSettings()
{
    setRecord<Jaskel::Accelerometer>(Topic::Accelerometer);
}

void CJaskelTagDialog::getUpdateData()
{
    getEndpoint(Topic::UpdateServer, m_ui->updateIpLineEdit, m_ui->updatePortSpinBox);
}

void CJaskelTagDialog::setUpdateData()
{
    setEndpoint(Topic::UpdateServer, m_ui->updateIpLineEdit, m_ui->updatePortSpinBox);
}

void CJaskelTagDialog::startUpdate()
{
    set(Commands::StartUpdate, pack(Code::StartUpdate));
}

void CJaskelTagDialog::getGSMInfo()
{
    get(Topic::GsmInformation,
        [this](const QByteArray& payload) { m_ui->gsmInfoEdit->setPlainText(Jaskel::gsmInformationText(payload)); });
}

void CJaskelTagDialog::resetGsm()
{
    set(Commands::DeviceAction, pack(Code::ResetGsm));
}

void CJaskelTagDialog::rebootDevice()
{
    set(Commands::DeviceAction, pack(Code::Restart));
}

void CJaskelTagDialog::readWrite()
{
    QkivReaderInterface* reader = tag().readerInterface();
    if (!reader)
        return handleError(TMI_DEVICE_REMOVED, "Could not read data from the tag");
    CGenericReadWriteDialog dialog(this);
    dialog.exec(reader, tag().tagId(), AnyAntenna);
}
