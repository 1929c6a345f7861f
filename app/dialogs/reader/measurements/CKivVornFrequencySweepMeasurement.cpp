/*
 * Steps a reader through a range of frequencies and puts one reading per step into a table and a
 * set of curves. A start request first has the range checked and the reader prepared, then clears
 * the old results and runs one pass, or further ones while the loop box is checked. Each pass
 * measures either RSSI or reflected power, and both kinds deliver the same Levels, so addPoint()
 * needs no distinction. The reader can vanish during a run, which is why reader() is tested again
 * before each step and each further pass.
 */
#include "CKivVornFrequencySweepMeasurement.h"
#include "ui_CKivVornFrequencySweepMeasurement.h"

#include "FrequencyRange.h"
#include "MeasurementPlot.h"
#include "MeasurementRun.h"
#include "PlotStyle.h"
#include "QkivKivVornReader.h"
#include "ReflectedPower.h"

#include <QScopedValueRollback>

namespace {

using Page = CKivVornFrequencySweepMeasurement;

// The values are the indexes of the entries in freqSweepComboBox, so both have to keep the same
// order.
enum MeasureType {
    Rssi,
    Reflection,
};

struct Titles
{
    const char* valueCurve;
    const char* iCurve;
    const char* qCurve;
    const char* valueColumn;
    const char* iColumn;
    const char* qColumn;
};

constexpr Titles RssiTitles{"RSSI Value (dBm)",  "Channel I RSSI Level (dB)",  "Channel Q RSSI Level (dB)",
                            "RSSI Value\n(dBm)", "Channel I RSSI\nLevel (dB)", "Channel Q RSSI\nLevel (dB)"};
constexpr Titles ReflectionTitles{"Reflected Power (dBm)",  "Channel I rfp Level (dB)",  "Channel Q rfp Level (dB)",
                                  "Reflected Power\n(dBm)", "Channel I rfp\nLevel (dB)", "Channel Q rfp\nLevel (dB)"};

} // namespace

CKivVornFrequencySweepMeasurement::CKivVornFrequencySweepMeasurement(QTextEdit* infoEdit, QWidget* parent)
    : ReaderMeasurementPage(tr("Frequency Sweep Measurement"), infoEdit, parent)
    , m_ui(std::make_unique<Ui_CKivVornFrequencySweepMeasurementClass>())
{
    m_ui->setupUi(this);
    createPlot();
    // The control needs the widgets that setupUi() creates, hence the optional that is filled only
    // here.
    m_attenuation.emplace(m_ui->attenuationSlider, m_ui->attenuationLabel, *this);
    m_run = new MeasurementRun(this, m_ui->startFreqSweepButton, m_ui->progressBar);
    m_run->setInputs({m_ui->measureTypeBox, m_ui->frequencyBox, m_ui->attenuationBox, m_ui->timeoutGroupBox,
                      m_ui->antennaGroupBox, m_ui->loopBox, m_ui->maxHoldBox});
    m_cachedInputs = CachedInputs(this, {{"MeasureType", m_ui->freqSweepComboBox, Reflection},
                                         {"StartFrequ", m_ui->freqSweepStartSpinBox, 850},
                                         {"StopFrequ", m_ui->freqSweepStopSpinBox, 950},
                                         {"StepFrequ", m_ui->freqSweepStepSpinBox, 1},
                                         {"Timeout", m_ui->timeoutBox, 1},
                                         {"Attenuation", m_ui->attenuationSlider, AttenuationControl::UsualMaximum},
                                         {"Antenna", m_ui->antennaComboBox, 0}});

    // Queued, so that the handler of the start request returns before the sweep, which occupies
    // its slot until the end of the run.
    connect(m_run, &RunControl::startRequested, this, &Page::runFrequencySweep, Qt::QueuedConnection);
    connect(m_ui->exportSweepButton, &QPushButton::clicked, this, &Page::exportSweepResults);
    connect(m_ui->freqSweepComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &Page::sweepMethodChanged);
    for (QCheckBox* box : {m_ui->maxHoldCheckBox, m_ui->loopBox})
        connect(box, &QCheckBox::toggled, this, &Page::sweepMethodChanged);
    for (QDoubleSpinBox* box : {m_ui->freqSweepStartSpinBox, m_ui->freqSweepStopSpinBox, m_ui->freqSweepStepSpinBox})
        connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &Page::sweepMeasurementValuesChanged);
}

CKivVornFrequencySweepMeasurement::~CKivVornFrequencySweepMeasurement() = default;

void CKivVornFrequencySweepMeasurement::createPlot()
{
    m_plot = new MeasurementPlot(this);
    m_ui->freqSweepPlotLayout->addWidget(m_plot);
    m_plot->setAxisTitle(QwtPlot::xBottom, "Frequency (MHz)");
    // The curves without a title get theirs in sweepMethodChanged(), as it depends on the kind of
    // measurement.
    m_valueCurve = m_plot->addCurve({}, QPen(Qt::red, 2));
    m_maxHoldCurve = m_plot->addCurve("Max RSSI Value (dBm)", QPen(Qt::darkCyan, 1.8));
    m_iCurve = m_plot->addCurve({}, QPen(Qt::darkBlue, 1.2, Qt::DashDotLine));
    m_qCurve = m_plot->addCurve({}, QPen(Qt::darkRed, 1, Qt::DashLine));
    m_plot->addPicker();
    PlotStyle::addGridAndLegend(m_plot);
}

void CKivVornFrequencySweepMeasurement::prepare()
{
    m_attenuation->load(*reader());
    clearInfo();
    sweepMethodChanged();
    sweepMeasurementValuesChanged();
    fillAntennas(m_ui->antennaComboBox);
    // Has to follow sweepMethodChanged(), which switches the button off.
    m_ui->exportSweepButton->setEnabled(true);
}

void CKivVornFrequencySweepMeasurement::abort()
{
    m_run->requestStop();
}

void CKivVornFrequencySweepMeasurement::activated()
{
    if (reader())
        m_attenuation->refresh(*reader());
}

bool CKivVornFrequencySweepMeasurement::measuresRssi() const
{
    return m_ui->freqSweepComboBox->currentIndex() == Rssi;
}

FrequencyRange CKivVornFrequencySweepMeasurement::frequencies() const
{
    return {m_ui->freqSweepStartSpinBox, m_ui->freqSweepStopSpinBox, m_ui->freqSweepStepSpinBox};
}

// Labels the table and the curves for the selected kind of measurement. It throws away all
// results, since values of the two kinds must not mix under one title, and it also serves to clear
// everything at the start of a run.
void CKivVornFrequencySweepMeasurement::sweepMethodChanged()
{
    const bool rssi = measuresRssi();
    const bool loops = m_ui->loopBox->isChecked();
    const Titles& titles = rssi ? RssiTitles : ReflectionTitles;

    clearAllSweepValues();
    m_ui->exportSweepButton->setEnabled(false);
    m_ui->freqSweepTableView->startOver({"Frequency (MHz)", titles.valueColumn, titles.iColumn, titles.qColumn});
    m_plot->setAxisTitle(QwtPlot::yLeft, titles.valueCurve);
    m_valueCurve->setTitle(titles.valueCurve);
    m_iCurve->setTitle(titles.iCurve);
    m_qCurve->setTitle(titles.qCurve);
    // A maximum over passes means something only for repeated RSSI sweeps. In the other cases the
    // null plot detaches the curve, which still collects its values.
    m_maxHoldCurve->attach(rssi && loops && m_ui->maxHoldCheckBox->isChecked() ? m_plot : nullptr);

    m_ui->attenuationBox->setVisible(!rssi);
    m_ui->maxHoldBox->setVisible(rssi);
    m_ui->maxHoldBox->setEnabled(loops);
}

void CKivVornFrequencySweepMeasurement::sweepMeasurementValuesChanged()
{
    m_plot->setAxisScale(QwtPlot::xBottom, frequencies().startMhz(), frequencies().stopMhz());
    m_plot->requestReplot();
}

void CKivVornFrequencySweepMeasurement::clearAllSweepValues()
{
    m_maxHoldCurve->clear();
    clearDynamicSweepValues();
}

void CKivVornFrequencySweepMeasurement::clearDynamicSweepValues()
{
    for (MeasurementCurve* curve : {m_valueCurve, m_iCurve, m_qCurve})
        curve->clear();
}

void CKivVornFrequencySweepMeasurement::runFrequencySweep()
{
    if (!reader() || m_sweeping)
        return;
    // Resets the flag on every way out, including the early return when a check fails.
    const QScopedValueRollback<bool> sweeping(m_sweeping, true);
    clearInfo();
    const StatusAction action = beginAction();
    const FrequencyRange range = frequencies();
    // The range comes first, so a range that is refused leaves the reader's antenna and
    // attenuation untouched.
    if (!checkRange(range) || !prepareReader())
        return;

    // Only inputs that passed the checks are remembered.
    m_cachedInputs.saveValuesToCache();
    sweepMethodChanged();
    m_run->begin();
    m_run->expectSteps(range.count());
    // The first pass runs in any case; the loop box is read after each pass, so clearing it ends
    // the run with a complete sweep.
    do
        runPass(range);
    while (m_ui->loopBox->isChecked() && m_run->keepRunning() && reader());

    m_plot->replot();
    m_ui->exportSweepButton->setEnabled(true);
    m_run->end();
}

bool CKivVornFrequencySweepMeasurement::prepareReader()
{
    const int antenna = m_ui->antennaComboBox->currentIndex();
    if (!selectAntenna(antenna))
        return false;
    logAntenna(antenna);
    if (m_attenuation->apply(*reader()) == AttenuationControl::Unknown)
        return false;
    // Only the success of the call counts here; the sensitivity itself is not used.
    if (short sensitivity = 0; reader()->getCurrentSensitivity(sensitivity) != QkivGlobal::RES_OK) {
        infoSetError("-- Could not get Sensitivity --");
        return false;
    }
    return true;
}

void CKivVornFrequencySweepMeasurement::runPass(const FrequencyRange& range)
{
    const auto timeMs = static_cast<ushort>(m_ui->timeoutBox->value());
    // The maximum curve is left out so that it can span several passes, and the table keeps the
    // rows of earlier passes too.
    clearDynamicSweepValues();
    infoAppend(MeasurementRun::StartingLine);
    // The stop frequency is included if a step lands on it: 865000 to 866000 in steps of 300
    // measures 865000, 865300, 865600 and 865900. The step must not be 0, or the loop would stay
    // on one frequency.
    for (quint32 kHz = range.start; kHz <= range.stop && m_run->keepRunning() && reader(); kHz += range.step) {
        addPoint(QkivGlobal::khzToMhz(kHz),
                 measuresRssi() ? measureRssiSweep(kHz, timeMs) : measureRfpSweep(kHz, timeMs));
        m_run->advance();
    }
    logEndOfSweep();
}

std::optional<Page::Levels> CKivVornFrequencySweepMeasurement::measureRssiSweep(quint32 frequencyKHz, ushort timeMs)
{
    uchar q = 0;
    uchar i = 0;
    char dBm = 0;
    if (reader()->measureRSSILevels(frequencyKHz, timeMs, q, i, dBm) != QkivGlobal::RES_OK) {
        logFailedReading(frequencyKHz);
        return std::nullopt;
    }
    // Whether a plain char is signed depends on the platform. Through qint8 the byte 0xC4 is -60
    // everywhere, not 196 on some. Note the order as well: the reader call delivers q before i,
    // while Levels takes i before q.
    return Levels{double(static_cast<qint8>(dBm)), double(i), double(q)};
}

std::optional<Page::Levels> CKivVornFrequencySweepMeasurement::measureRfpSweep(quint32 frequencyKHz, ushort timeMs)
{
    const auto reading = ReflectedPower::measure(*reader(), frequencyKHz, timeMs);
    if (!reading) {
        logFailedReading(frequencyKHz);
        return std::nullopt;
    }
    // Logged before the level is examined, so a reading that yields no level still appears in the
    // log, although the caller gets nullopt as for a failed one.
    logReading(reading->statusLine(QString::number(frequencyKHz)));
    if (const auto level = reading->level())
        return Levels{*level, double(reading->i), double(reading->q)};
    return std::nullopt;
}

void CKivVornFrequencySweepMeasurement::addPoint(double megahertz, const std::optional<Levels>& levels)
{
    // The pointer to a member picks the column, so one lambda covers all three and passes nullopt
    // on when there is no reading.
    const auto cell = [&levels](double Levels::*level) {
        return MeasurementTable::wholeNumber(levels ? std::optional((*levels).*level) : std::nullopt);
    };
    m_ui->freqSweepTableView->appendRow(
        {QString::number(megahertz), cell(&Levels::value), cell(&Levels::i), cell(&Levels::q)});
    // A failed step keeps its row in the table but adds no point to the curves, so no made-up
    // value distorts them or the maximum.
    if (!levels)
        return;
    m_valueCurve->append(megahertz, levels->value);
    m_maxHoldCurve->holdMaximum(megahertz, levels->value);
    m_iCurve->append(megahertz, levels->i);
    m_qCurve->append(megahertz, levels->q);
}

void CKivVornFrequencySweepMeasurement::exportSweepResults()
{
    // Gives "RSSI_Results_" or "RFP_Results_"; the visible tab then decides whether the plot or
    // the table is exported.
    const QString prefix = QString(measuresRssi() ? "RSSI_" : "RFP_") + "Results_";
    if (m_ui->rssiMeasurementTabWidget->currentWidget() == m_ui->plotTab)
        m_plot->exportToFile(prefix);
    else
        m_ui->freqSweepTableView->exportToFile(prefix);
}
