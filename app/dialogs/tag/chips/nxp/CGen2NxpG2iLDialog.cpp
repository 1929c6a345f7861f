#include "CGen2NxpG2iLDialog.h"

#include "CGen2NxpSendToTransparentDialog.h"
#include "LabelColours.h"
#include "NxpConfigBits.h"
#include "QkivButtonIcons.h"
#include "QkivNXPG2iLTag.h"
#include "QkivReaderInterface.h"
#include "ui_CGen2NxpG2iLDialog.h"

using namespace NxpConfig;
using LabelColours::setLabel;

namespace {

constexpr Qt::GlobalColor GoodColour = Qt::green;
constexpr Qt::GlobalColor AlarmColour = Qt::red;

/// In the order of the combo box.
constexpr ushort ReadProtectChoices[] = {0, ReadProtectTid, ReadProtectEpc};

void offerToggle(QPushButton* button, bool isSet)
{
    button->setText(isSet ? CGen2NxpG2iLDialog::tr("Disable") : CGen2NxpG2iLDialog::tr("Enable"));
    button->setIcon(QIcon(QkivGlobal::getButtonIconResourcePath(isSet ? "stop" : "start")));
}

} // namespace

CGen2NxpG2iLDialog::CGen2NxpG2iLDialog(QWidget* parent)
    : ConfigWordDialog(parent)
    , m_ui(std::make_unique<Ui_CGen2NxpG2iLDialogClass>())
{
    setUpForm(*m_ui);
    m_transparentDemo = new CGen2NxpSendToTransparentDialog(this);

    const auto onClick = [this](QPushButton* button, auto slot) { connect(button, &QPushButton::clicked, this, slot); };
    for (const Feature& feature : features()) {
        if (feature.button)
            onClick(feature.button, [this, feature] { toggle(feature.bit, feature.okPrefix); });
    }
    onClick(m_ui->transparentDataButton, [this] { toggle(TransparentData, SetToPrefix); });
    onClick(m_ui->transparentSendDataButton, &CGen2NxpG2iLDialog::showTransparentDemo);
    onClick(m_ui->readProtectButton, &CGen2NxpG2iLDialog::invertReadProtect);
    connect(m_ui->readProtectBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CGen2NxpG2iLDialog::updateReadProtectButton);
}

CGen2NxpG2iLDialog::~CGen2NxpG2iLDialog() = default;

std::vector<CGen2NxpG2iLDialog::Feature> CGen2NxpG2iLDialog::features() const
{
    const QString on = tr("On");
    const QString off = tr("Off");
    return {
        {Eas, m_ui->easStatusLabel, tr("Alarm"), tr("Ok"), false, m_ui->easButton, SetPrefix},
        {MaxBackscatter, m_ui->maxBackscatterStatusLabel, on, off, true, m_ui->maxBackscatterButton, SetToPrefix},
        {PrivacyMode, m_ui->privacyStatusLabel, on, off, false, m_ui->privacyButton, SetPrefix},
        {BatteryAssisted, m_ui->batteryStatusLabel, tr("Yes"), tr("No"), true},
        {DigitalOutput, m_ui->digitalOutStatusLabel, on, off, true, m_ui->digitalOutButton, SetToPrefix},
        {InvertDigitalOutput, m_ui->invertDigitalOutStatusLabel, on, off, true, m_ui->invertDigitalOutButton,
         SetToPrefix},
        {TransparentMode, m_ui->transparentStatusLabel, on, off, true, m_ui->transparentButton, SetToPrefix},
        {TamperLoopClosed, m_ui->tamperStatusLabel, tr("Ok"), tr("Alarm"), true},
    };
}

std::unique_ptr<QkivGen2Tag> CGen2NxpG2iLDialog::copyTag(const QkivGen2Tag& tag) const
{
    return copyAs<QkivNXPG2iLTag>(tag);
}

void CGen2NxpG2iLDialog::clearData()
{
    const QkivReaderInterface* reader = tag()->readerInterface();
    m_transparentCapable =
        reader && (reader->tagFunctionCaps() & QkivReaderInterface::TAG_FUNCTION_NXP_TRANSPARENT_MODE);
    m_word = 0;

    const QColor neutral = palette().color(QPalette::Window);
    for (const Feature& feature : features()) {
        setLabel(feature.status, {}, neutral);
        if (feature.button)
            offerToggle(feature.button, false);
    }
    setLabel(m_ui->readProtectStatusLabel, {}, neutral);
    m_ui->transparentDataButton->setText({});
    m_ui->transparentSendDataButton->setEnabled(false);
}

void CGen2NxpG2iLDialog::handleWord(ushort word)
{
    infoSetOK(okLine(ReadPrefix, word));
    m_word = word;
    for (const Feature& feature : features()) {
        const bool set = isSet(feature.bit);
        setLabel(feature.status, set ? feature.setText : feature.clearText,
                 set == feature.goodWhenSet ? GoodColour : AlarmColour);
        if (feature.button)
            offerToggle(feature.button, set);
    }
    showDevice();
    showTransparentMode();
    showReadProtect();
}

void CGen2NxpG2iLDialog::showDevice()
{
    const bool enabled = isSet(DigitalOutput);
    m_ui->devicePicLabel->setPixmap(QPixmap(enabled ? ":/pictures/light_on" : ":/pictures/light_off"));
    m_ui->deviceStateLabel->setText(enabled ? tr("Enabled") : tr("Disabled"));
    LabelColours::setColour(m_ui->deviceStateLabel, QPalette::WindowText, enabled ? Qt::black : AlarmColour);
}

void CGen2NxpG2iLDialog::showTransparentMode()
{
    m_ui->transparentDataButton->setText(isSet(TransparentData) ? tr("data") : tr("raw"));
    m_ui->transparentSendDataButton->setEnabled(m_transparentCapable && isSet(TransparentMode | TransparentData));
}

void CGen2NxpG2iLDialog::showReadProtect()
{
    QStringList banks;
    if (isSet(ReadProtectEpc))
        banks << "EPC";
    if (isSet(ReadProtectTid))
        banks << "TID";
    m_ui->readProtectStatusLabel->setText(banks.isEmpty() ? tr("No") : banks.join(" & "));
    updateReadProtectButton();
}

ushort CGen2NxpG2iLDialog::chosenReadProtectBit() const
{
    return ReadProtectChoices[m_ui->readProtectBox->currentIndex()];
}

void CGen2NxpG2iLDialog::updateReadProtectButton()
{
    m_ui->readProtectButton->setText(m_word & chosenReadProtectBit() ? tr("Clear") : tr("Set"));
}

void CGen2NxpG2iLDialog::invertReadProtect()
{
    const ushort chosen = chosenReadProtectBit();
    toggle(chosen ? chosen : m_word & (ReadProtectEpc | ReadProtectTid), SetPrefix);
}

void CGen2NxpG2iLDialog::toggle(ushort mask, const char* okPrefix)
{
    const auto password = getPassword();
    if (!password)
        return;

    const StatusAction action = beginAction();
    if (const QkivGlobal::TMIResult result = tag()->nxp_writeConfigWord(*password, mask); result == QkivGlobal::TMI_OK)
        infoSetOK(okLine(okPrefix, mask));
    else
        handleError(result, WriteFailedText);
    readSettings();
}

void CGen2NxpG2iLDialog::showTransparentDemo()
{
    stopPoll();
    m_transparentDemo->exec(tag());
}
