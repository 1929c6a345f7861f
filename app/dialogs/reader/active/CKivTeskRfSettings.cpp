#include "CKivTeskRfSettings.h"

#include "FirmwareGate.h"
#include "QkivUnits.h"
#include "SpinBoxStep.h"
#include "ui_CKivTeskDialog.h"

using namespace QkivGlobal;

namespace {

constexpr FirmwareGate RadioGate{Kiv::TeskFeature::Radio};
constexpr FirmwareGate FrequencyGate{Kiv::TeskFeature::Frequency};
constexpr uchar NoHopping = 0;

} // namespace

CKivTeskRfSettings::CKivTeskRfSettings(Ui_CKivTeskDialogClass* ui)
    : m_ui(ui)
    , m_usualMaximumMhz(ui->frequencyDoubleSpinBox->maximum())
    , m_steps(ui->infoEdit, createSteps())
{
    connect(ui->attenuationSlider, &QSlider::valueChanged, this, &CKivTeskRfSettings::setAttenuationLabel);
}

bool CKivTeskRfSettings::init(QkivKivTeskReader* reader, QkivProgressDialog* progress)
{
    m_reader = reader;
    const Ui_CKivTeskDialogClass& ui = *m_ui;
    RadioGate.apply(*reader, {ui.difsLabel, ui.difsSpinBox, ui.sifsLabel, ui.sifsSpinBox, ui.maxBackoffLabel,
                              ui.maxBackoffSpinBox, ui.maxRetriesLabel, ui.maxRetriesSpinBox, ui.attenuationLabel,
                              ui.attenuationSlider, ui.attenuationValueLabel});
    FrequencyGate.apply(*reader, {ui.frequencyLabel, ui.frequencyDoubleSpinBox});
    return readSettingsFromReader(progress);
}

bool CKivTeskRfSettings::readSettingsFromReader(QkivProgressDialog* progress)
{
    const bool ok = m_steps.read(progress);
    m_steps.noteShown();
    setAttenuationLabel(m_ui->attenuationSlider->value());
    return ok;
}

bool CKivTeskRfSettings::writeSettingsToReader(QkivProgressDialog* progress)
{
    return m_steps.write(progress);
}

std::vector<SettingSteps::Step> CKivTeskRfSettings::createSteps()
{
    using R = QkivKivTeskReader;
    SettingSteps::Subject retries{"max retries"};
    retries.notWrittenLine = "ERR: Could not max retries";
    // clang-format off
    return {
        spinBoxStep({"DIFS interval"}, m_ui->difsSpinBox, m_reader, &R::difsIntervall, &R::setDifsIntervall),
        spinBoxStep({"SIFS interval"}, m_ui->sifsSpinBox, m_reader, &R::sifsIntervall, &R::setSifsIntervall),
        spinBoxStep({"max backoff"}, m_ui->maxBackoffSpinBox, m_reader,
                    &R::maxBackoffIntervall, &R::setMaxBackoffIntervall),
        spinBoxStep(retries, m_ui->maxRetriesSpinBox, m_reader, &R::maxTxRetries, &R::setMaxTxRetries),
        {{"frequency"}, {m_ui->frequencyDoubleSpinBox},
         [this] { return readFrequency(); },
         [this] { return m_reader->setFrequency(NoHopping, {mhzToKhz(m_ui->frequencyDoubleSpinBox->value())}); }},
        {{"attenuation"}, {m_ui->attenuationSlider},
         [this] { return readAttenuation(); },
         [this] { return m_reader->setAttenuation(m_ui->attenuationSlider->value()); }},
    };
    // clang-format on
}

// Of several frequencies the first is shown, but as a failure, so that Set leaves the list alone.
Result CKivTeskRfSettings::readFrequency()
{
    uchar mode = 0;
    uchar maxCount = 0;
    QList<uint> frequencies;
    if (const Result result = m_reader->getFrequency(mode, maxCount, frequencies); result != RES_OK)
        return result;
    if (!frequencies.isEmpty()) {
        const double megahertz = khzToMhz(frequencies.first());
        m_ui->frequencyDoubleSpinBox->setMaximum(qMax(m_usualMaximumMhz, megahertz));
        m_ui->frequencyDoubleSpinBox->setValue(megahertz);
    }
    return frequencies.size() == 1 ? RES_OK : RES_ERROR;
}

Result CKivTeskRfSettings::readAttenuation()
{
    ushort maximum = 0;
    ushort current = 0;
    const Result result = m_reader->getAttenuation(maximum, current);
    if (result == RES_OK) {
        m_ui->attenuationSlider->setMaximum(qMax(maximum, current));
        m_ui->attenuationSlider->setValue(current);
    }
    return result;
}

void CKivTeskRfSettings::setAttenuationLabel(int value)
{
    m_ui->attenuationValueLabel->setText(QString("%1 steps").arg(value));
}
