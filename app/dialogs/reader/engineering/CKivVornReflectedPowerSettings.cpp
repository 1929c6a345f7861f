/*
 * Converts the reader's measurement record between its raw units and the units of the form, in
 * both directions. Activation loads the record into the boxes, and the button writes the boxes
 * back. Both directions share the same two factors, so a change to one factor affects reading and
 * writing alike.
 */
#include "CKivVornReflectedPowerSettings.h"

#include "FormFonts.h"
#include "ui_CKivVornReflectedPowerSettings.h"

namespace {

constexpr int MicrosecondsPerTimeUnit = 10;
constexpr double ThresholdUnitsPerDbm = 100.0;

} // namespace

CKivVornReflectedPowerSettings::CKivVornReflectedPowerSettings(QTextEdit* infoEdit, QWidget* parent)
    : VornEngineeringPage(tr("Reflected Power Settings"), infoEdit, parent)
    , m_ui(std::make_unique<Ui_CKivVornReflectedPowerSettingsClass>())
{
    m_ui->setupUi(this);
    FormFonts::adapt(this);
    connectAction(m_ui->rfpSettingsButton, &CKivVornReflectedPowerSettings::setRfpMeasurementData);
}

CKivVornReflectedPowerSettings::~CKivVornReflectedPowerSettings() = default;

void CKivVornReflectedPowerSettings::activated()
{
    // reloadSettings() uses the reader without a check of its own, so a missing one has to be
    // caught here.
    if (reader())
        reloadSettings();
}

void CKivVornReflectedPowerSettings::reloadSettings()
{
    uchar time = 0;
    uchar cycles = 0;
    short threshold = 0;
    if (!enableIfRead(reader()->autoReflectedPowerMeasurementData(time, cycles, threshold),
                      {m_ui->rfpMeasurementTimeBox, m_ui->rfpMeasurementCountBox, m_ui->rfpThresholdBox,
                       m_ui->rfpSettingsButton}))
        return;
    m_ui->rfpMeasurementTimeBox->setValue(time * MicrosecondsPerTimeUnit);
    m_ui->rfpMeasurementCountBox->setValue(cycles);
    m_ui->rfpThresholdBox->setValue(threshold / ThresholdUnitsPerDbm);
}

void CKivVornReflectedPowerSettings::setRfpMeasurementData()
{
    // Whole-number division drops what is below one unit: 57 is sent as 5, which reads back as 50.
    const int time = m_ui->rfpMeasurementTimeBox->value() / MicrosecondsPerTimeUnit;
    const int cycles = m_ui->rfpMeasurementCountBox->value();
    // Rounds because the product can fall just short of a whole number: 0.29 * 100 gives
    // 28.999..., which a plain cast would cut to 28.
    const int threshold = qRound(m_ui->rfpThresholdBox->value() * ThresholdUnitsPerDbm);
    finishWrite(reader()->setAutoReflectedPowerMeasurementData(time, cycles, threshold),
                QString("-- Set auto rfp data to %1,%2,%3 --").arg(time).arg(cycles).arg(threshold),
                "-- Could not set auto rfp data --");
}
