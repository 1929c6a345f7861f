#include "LabFunctionsPage.h"

#include "QkivButtonIcons.h"
#include "QkivUnits.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSlider>

using namespace QkivGlobal;

namespace {

constexpr uchar NoRandomHopping = 0;

} // namespace

LabFunctionsPage::LabFunctionsPage(const ReaderRequirement& requirement, QTextEdit* infoEdit, QWidget* parent)
    : ReaderEngineeringPage(tr("Lab Functions"), requirement, infoEdit, parent)
{
}

void LabFunctionsPage::setControls(const Controls& controls)
{
    m_controls = controls;
    connect(controls.power, &QAbstractButton::toggled, this, &LabFunctionsPage::testUnmodulatedWave);
    connect(controls.attenuation, &QSlider::valueChanged, this, &LabFunctionsPage::setWaveAttLabel);
}

bool LabFunctionsPage::init(QkivReaderInterface* reader)
{
    if (!ReaderEngineeringPage::init(reader))
        return false;
    ushort steps = 0;
    if (reader->getMaxAttenuation(steps) == RES_OK)
        m_controls.attenuation->setMaximum(steps);
    if (reader->getCurrentAttenuation(steps) == RES_OK)
        m_controls.attenuation->setValue(steps);
    prepareControls();
    return true;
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
    m_controls.attenuationLabel->setText(QString("%1 steps").arg(val));
}
