/*
 * Drives a live meter from a single-shot timer: each timeout takes one reading, draws it and arms
 * the next while the run lasts. A start first selects the antenna, sets the test frequency and
 * applies the attenuation, and only then begins the run, so a failed step leaves the page idle. A
 * stop only ends the run; the reading still due notices that and calls abort(), which puts the
 * page back to idle. The reader can disappear between two readings, so each step that begins with
 * a click or a timeout checks for it.
 */
#include "CKivVornStaticReflectedPowerMeasurement.h"
#include "ui_CKivVornStaticReflectedPowerMeasurement.h"

#include "DynamicNeedle.h"
#include "QkivKivVornReader.h"
#include "QkivUnits.h"
#include "ReflectedPower.h"
#include "RunControl.h"

#include <qwt_dial.h>

namespace {

using Page = CKivVornStaticReflectedPowerMeasurement;

// The gap between the end of one reading and the start of the next, since the timer is armed again
// only after a reading has been handled.
constexpr int PauseMs = 50;
// Shifts signed channel values onto the bars: a reading of -28 is drawn at 100, and 0 at 128.
constexpr int ChannelBarZero = 128;

} // namespace

CKivVornStaticReflectedPowerMeasurement::CKivVornStaticReflectedPowerMeasurement(QTextEdit* infoEdit, QWidget* parent)
    : ReaderMeasurementPage(tr("Reflected Power Measurement"), infoEdit, parent)
    , m_ui(std::make_unique<Ui_CKivVornStaticReflectedPowerMeasurementClass>())
{
    m_ui->setupUi(this);
    createDial();
    m_attenuation.emplace(m_ui->attenuationSlider, m_ui->attenuationLabel, *this);
    m_run = new RunControl(m_ui->rfpStartButton);
    m_run->setInputs({m_ui->attenuationSlider, m_ui->antennaComboBox});
    m_cachedInputs = CachedInputs(this, {{"TestFrequency", m_ui->rfpTestFreqSpinBox, 866},
                                         {"Timeout", m_ui->timeoutBox, 1},
                                         {"Attenuation", m_ui->attenuationSlider, AttenuationControl::UsualMaximum},
                                         {"Antenna", m_ui->antennaComboBox, 0}});
    m_nextReading.setSingleShot(true);
    m_nextReading.setInterval(PauseMs);

    connect(m_run, &RunControl::startRequested, this, &Page::startRfpMeasurement);
    connect(m_run, &RunControl::stopRequested, m_run, &RunControl::end);
    connect(&m_nextReading, &QTimer::timeout, this, &Page::measureReflectedPower);
}

CKivVornStaticReflectedPowerMeasurement::~CKivVornStaticReflectedPowerMeasurement() = default;

void CKivVornStaticReflectedPowerMeasurement::createDial()
{
    constexpr double FullCircle = 360;
    constexpr double DegreesPerTick = 30;
    m_needle = new DynamicNeedle;
    m_dial = new QwtDial(this);
    // QwtDial takes ownership of the needle, so m_needle stays usable as long as the dial lives
    // and must not be deleted here.
    m_dial->setNeedle(m_needle);
    m_dial->setReadOnly(true);
    m_dial->setWrapping(true);
    m_dial->setOrigin(0);
    m_dial->setScaleArc(0, FullCircle);
    m_dial->setScaleStepSize(DegreesPerTick);
    // Scale and arc both span 0 to 360, so a value set on the dial is directly an angle in
    // degrees.
    m_dial->setScale(0, FullCircle);
    m_ui->rfpMeasurementNeedleLayout->addWidget(m_dial);
}

void CKivVornStaticReflectedPowerMeasurement::prepare()
{
    for (QProgressBar* bar : {m_ui->rfpSignalIBar, m_ui->rfpSignalQBar, m_ui->rfpBar})
        bar->setValue(0);
    m_ui->rfpSignalILabel->clear();
    m_ui->rfpSignalQLabel->clear();
    m_ui->rfpLabel->setText("0 dBm");
    m_needle->setLevel(0, 0);
    m_dial->update();
    m_attenuation->load(*reader());
    fillAntennas(m_ui->antennaComboBox);
}

void CKivVornStaticReflectedPowerMeasurement::abort()
{
    m_nextReading.stop();
    m_run->end();
    m_refusal.reset();
    // deinit() also calls this when no run was started, so setIdle() is called only if
    // setWorking() came before it.
    if (isWorking())
        setIdle();
}

void CKivVornStaticReflectedPowerMeasurement::activated()
{
    if (reader())
        m_attenuation->refresh(*reader());
}

quint32 CKivVornStaticReflectedPowerMeasurement::testFrequencyKHz() const
{
    return QkivGlobal::mhzToKhz(m_ui->rfpTestFreqSpinBox->value());
}

void CKivVornStaticReflectedPowerMeasurement::startRfpMeasurement()
{
    if (!reader() || !selectAntenna(m_ui->antennaComboBox->currentIndex()))
        return;
    if (reader()->setTestFrequency(testFrequencyKHz()) != QkivGlobal::RES_OK) {
        infoSetError("-- Could not set test frequency to " + m_ui->rfpTestFreqSpinBox->text() + "MHz --");
        return;
    }
    // Taken before the attenuation is applied, then released again unless the reader kept its
    // current value. Only in that case does it last through the run, until abort().
    m_refusal.emplace(statusPane());
    const AttenuationControl::Outcome outcome = m_attenuation->apply(*reader());
    if (outcome != AttenuationControl::KeptCurrent)
        m_refusal.reset();
    if (outcome == AttenuationControl::Unknown)
        return;

    m_run->begin();
    m_nextReading.start();
    m_cachedInputs.saveValuesToCache();
    setWorking();
}

void CKivVornStaticReflectedPowerMeasurement::measureReflectedPower()
{
    if (!reader())
        return abort();

    // A failed reading is reported but does not end the run.
    if (const auto reading = ReflectedPower::measure(*reader(), testFrequencyKHz(), m_ui->timeoutBox->value())) {
        showChannels(*reading);
        // Without a level only the channel bars change; the power bar, label and dial keep their
        // last state.
        if (reading->level())
            showPower(*reading);
    } else {
        infoSetError("-- Could measure reflected power --");
    }

    if (m_run->isRunning())
        m_nextReading.start();
    else
        abort();
}

void CKivVornStaticReflectedPowerMeasurement::showChannels(const ReflectedPower& reading)
{
    m_ui->rfpSignalIBar->setValue(ChannelBarZero + reading.i);
    m_ui->rfpSignalILabel->setNum(reading.i);
    m_ui->rfpSignalQBar->setValue(ChannelBarZero + reading.q);
    m_ui->rfpSignalQLabel->setNum(reading.q);
}

void CKivVornStaticReflectedPowerMeasurement::showPower(const ReflectedPower& reading)
{
    const double level = *reading.level();
    // Turns the lowest level into the bar's zero. With a lowest level of -50 the offset is 50, the
    // bar runs from 0 to 70, and a level of -10 is drawn at 40.
    const double offset = -*reading.lowestLevel();

    m_ui->rfpBar->setRange(0, static_cast<int>(offset + DynamicNeedle::Maximum));
    // QProgressBar ignores a value outside its range and would keep the old one, so a level above
    // the maximum is cut to a full bar.
    m_ui->rfpBar->setValue(std::min(static_cast<int>(offset + level), m_ui->rfpBar->maximum()));
    m_ui->rfpLabel->setText(QString("%1 dBm").arg(level));
    m_needle->setLevel(level, -offset);
    m_dial->setValue(reading.phaseDegrees());
    // The needle's length changes without the dial knowing, so an unchanged phase would otherwise
    // cause no redraw.
    m_dial->update();

    infoSetOK(QString("-- Measured reflected power ( %1, %2 ) --").arg(reading.i).arg(reading.q));
    infoAppend(
        QString("Calced %1 with a G of %2 / Showing with offset of %3").arg(level).arg(reading.gain).arg(offset));
}
