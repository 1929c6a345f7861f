#include "CKivVornHiddenSettings.h"

#include "ComboValue.h"
#include "FormFonts.h"
#include "ui_CKivVornHiddenSettings.h"

namespace {

constexpr int MaxAttenuationSteps = 19;

// The default modulator settings. A write clears all other bits.
constexpr quint32 PrAskBit = 0x1;
constexpr quint32 LowPassBit = 0x2;

} // namespace

CKivVornHiddenSettings::CKivVornHiddenSettings(QTextEdit* infoEdit, QWidget* parent)
    : VornEngineeringPage(tr("Hidden Settings"), infoEdit, parent)
    , m_ui(std::make_unique<Ui_CKivVornHiddenSettingsClass>())
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    connectAction(m_ui->minAttButton, &CKivVornHiddenSettings::setMinAtt);
    connectAction(m_ui->freqOffsetButton, &CKivVornHiddenSettings::setFrequOffset);
    connectAction(m_ui->defaultFrequencyListButton, &CKivVornHiddenSettings::setDefaultFrequList);
    connectAction(m_ui->defaultModSetButton, &CKivVornHiddenSettings::setDefaultModSet);
    connectAction(m_ui->antennaCountButton, &CKivVornHiddenSettings::setAntennaCount);
    connect(m_ui->minAttSlider, &QSlider::valueChanged, this, &CKivVornHiddenSettings::setMinAttLabel);
}

CKivVornHiddenSettings::~CKivVornHiddenSettings() = default;

void CKivVornHiddenSettings::reloadSettings()
{
    uchar steps = 0;
    if (enableIfRead(reader()->minimumAttenuation(steps), {m_ui->minAttSlider, m_ui->minAttButton})) {
        m_ui->minAttSlider->setMaximum(MaxAttenuationSteps);
        m_ui->minAttSlider->setValue(steps);
    }

    readFrequencyOffset(m_ui->freqOffsetBox, m_ui->freqOffsetButton);

    if (enableIfRead(reader()->defaultFrequencyListIndex(m_frequencyListRead),
                     {m_ui->defaultFrequencyListBox, m_ui->defaultFrequencyListButton}))
        m_ui->defaultFrequencyListBox->setCurrentIndex(m_frequencyListRead);

    quint32 modulator = 0;
    if (enableIfRead(
            reader()->defaultModulatorSettings(modulator),
            {m_ui->defaultModSetPrAskCheckBox, m_ui->defaultModSetLowPassCheckBox, m_ui->defaultModSetButton})) {
        m_ui->defaultModSetPrAskCheckBox->setChecked(modulator & PrAskBit);
        m_ui->defaultModSetLowPassCheckBox->setChecked(modulator & LowPassBit);
    }

    uchar maxAntennas = 0;
    if (enableIfRead(reader()->maxAntennaCount(maxAntennas), {m_ui->antennaCountBox, m_ui->antennaCountButton})) {
        reader()->readSettings();
        m_ui->antennaCountBox->setMaximum(maxAntennas);
        m_ui->antennaCountBox->setValue(reader()->antennaCount());
    }
    reportReload(allEnabled({m_ui->minAttButton, m_ui->freqOffsetButton, m_ui->defaultFrequencyListButton,
                             m_ui->defaultModSetButton, m_ui->antennaCountButton}));
}

void CKivVornHiddenSettings::setMinAtt()
{
    const int steps = m_ui->minAttSlider->value();
    finishWrite(reader()->setMinimumAttenuation(steps), QString("-- Set minimum attenuation to %1 --").arg(steps),
                "-- Could not set minimum attenuation --");
}

void CKivVornHiddenSettings::setFrequOffset()
{
    writeFrequencyOffset(m_ui->freqOffsetBox);
}

void CKivVornHiddenSettings::setDefaultFrequList()
{
    const QComboBox* box = m_ui->defaultFrequencyListBox;
    const uchar index = ComboValue::indexOr(box, m_frequencyListRead);
    const QString list = box->currentIndex() < 0 ? QString::number(index) : box->currentText();
    finishWrite(reader()->setDefaultFrequencyListIndex(index), "-- Set default frequency list to " + list + " --",
                "-- Could not set default frequency list index --");
}

void CKivVornHiddenSettings::setDefaultModSet()
{
    const quint32 bits = (m_ui->defaultModSetPrAskCheckBox->isChecked() ? PrAskBit : 0) |
                         (m_ui->defaultModSetLowPassCheckBox->isChecked() ? LowPassBit : 0);
    finishWrite(reader()->setDefaultModulatorSettings(bits),
                QString("-- Set default modulator settings to %1 --").arg(bits, 8, 16, QChar('0')),
                "-- Could not set default modulator settings --");
}

void CKivVornHiddenSettings::setAntennaCount()
{
    const int count = m_ui->antennaCountBox->value();
    finishWrite(reader()->setAntennaCount(count), QString("-- Set antenna count to %1 --").arg(count),
                "-- Could not set antenna count --");
}

void CKivVornHiddenSettings::setMinAttLabel(int val)
{
    m_ui->minAttLabel->setText(QString("%1 steps").arg(val));
}
