#include "LabFunctionsPage.h"

#include "QkivButtonIcons.h"
#include "QkivUnits.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSlider>

using namespace QkivGlobal;

namespace {

constexpr uchar NoRandomHopping = 0;
const QString UnreadAttenuation = "unread";

} // namespace

LabFunctionsPage::LabFunctionsPage(const ReaderRequirement& requirement, QTextEdit* infoEdit, QWidget* parent)
    : ReaderEngineeringPage(tr("Lab Functions"), requirement, infoEdit, parent)
{
}

void LabFunctionsPage::setControls(const Controls& controls)
{
    m_controls = controls;
    connect(controls.power, &QAbstractButton::toggled, this, &LabFunctionsPage::testUnmodulatedWave);
    connect(controls.attenuation, &QSlider::valueChanged, this, [this](int value) {
        if (!m_placingSlider)
            m_attenuationKnown = true;
        setWaveAttLabel(value);
    });
    connect(controls.attenuation, &QSlider::actionTriggered, this, &LabFunctionsPage::chooseAttenuation);
    connect(controls.attenuation, &QSlider::sliderPressed, this, &LabFunctionsPage::chooseAttenuation);
}

bool LabFunctionsPage::init(QkivReaderInterface* reader)
{
    if (!ReaderEngineeringPage::init(reader))
        return false;
    {
        const QScopedValueRollback<bool> placing(m_placingSlider, true);
        ushort steps = 0;
        if (reader->getMaxAttenuation(steps) == RES_OK)
            m_controls.attenuation->setMaximum(steps);
        m_attenuationKnown = reader->getCurrentAttenuation(steps) == RES_OK;
        // Unread, the slider stands at the least power until the user chooses.
        m_controls.attenuation->setValue(m_attenuationKnown ? steps : m_controls.attenuation->maximum());
    }
    setWaveAttLabel(m_controls.attenuation->value());
    prepareControls();
    return true;
}

void LabFunctionsPage::activated()
{
    if (reader() && !m_attenuationKnown)
        infoAppendError("-- Could not read the attenuation --");
}

void LabFunctionsPage::deinit()
{
    if (reader() && reader()->setAntennaPower(false) == RES_OK)
        m_controls.power->setChecked(false);
    ReaderEngineeringPage::deinit();
}

bool LabFunctionsPage::reportStep(Result result, const QString& success, const QString& failure)
{
    if (result == RES_OK)
        infoAppend(success);
    else
        infoSetError(failure);
    return result == RES_OK;
}

void LabFunctionsPage::testUnmodulatedWave(bool on)
{
    if (!reader())
        return;
    clearInfo();
    if (on && !m_attenuationKnown) {
        infoSetError("-- The attenuation could not be read: choose one --");
        const QSignalBlocker nothingToSwitchOff(m_controls.power);
        m_controls.power->setChecked(false);
        return;
    }
    if (on && !(selectAntenna() && tune()))
        return;

    if (!reportStep(reader()->setAntennaPower(on), QString("-- Set antenna power to %1 --").arg(on ? "ON" : "OFF"),
                    "-- Could not set antenna power --")) {
        const QSignalBlocker noOppositeSwitch(m_controls.power);
        m_controls.power->setChecked(!on);
        return;
    }
    showOK();
    m_controls.frequency->setEnabled(!on);
    m_controls.attenuation->setEnabled(!on);
    m_controls.power->setText(on ? "OFF" : "ON");
    m_controls.power->setIcon(QIcon(getButtonIconResourcePath(on ? "stop" : "start")));
}

bool LabFunctionsPage::tune()
{
    const QString steps = m_controls.attenuationLabel->text();
    const QString megahertz = m_controls.frequency->text();
    return reportStep(reader()->setAttenuation(m_controls.attenuation->value()),
                      "-- Set attenuation to " + steps + " --", "-- Could not set Attenuation to " + steps + " --") &&
           reportStep(reader()->setFrequency(NoRandomHopping, {mhzToKhz(m_controls.frequency->value())}),
                      "-- Set test frequency to " + megahertz + " --",
                      "-- Could not set test frequency to " + megahertz + "MHz --");
}

void LabFunctionsPage::setWaveAttLabel(int val)
{
    m_controls.attenuationLabel->setText(m_attenuationKnown ? QString("%1 steps").arg(val) : UnreadAttenuation);
}

void LabFunctionsPage::chooseAttenuation()
{
    m_attenuationKnown = true;
    setWaveAttLabel(m_controls.attenuation->value());
}
