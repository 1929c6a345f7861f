#include "CGen2TagMinimumPowerMeasurement.h"
#include "ui_CGen2TagMinimumPowerMeasurement.h"

#include "AttenuationControl.h"
#include "FrequencyRange.h"
#include "MeasurementPlot.h"
#include "MeasurementRun.h"
#include "PlainMessageBox.h"
#include "PlotStyle.h"
#include "QkivKivVornReader.h"
#include "ReflectedPower.h"

#include <qwt_symbol.h>

namespace {

using Page = CGen2TagMinimumPowerMeasurement;

constexpr int NeverAnswered = -1; // on the curve

} // namespace

CGen2TagMinimumPowerMeasurement::CGen2TagMinimumPowerMeasurement(QTextEdit* infoEdit, QWidget* parent)
    : TagSweepPage(tr("Minimum Power Measurement"), infoEdit, parent)
    , m_ui(std::make_unique<Ui_CGen2TagMinimumPowerMeasurement>())
{
    m_ui->setupUi(this);
    createPlot();
    setUpRun(m_ui->startFreqSweepButton, m_ui->progressBar,
             {m_ui->exportSweepButton, m_ui->frequencyBox, m_ui->minimumPowerBox, m_ui->refelectedPowerBox});

    connect(m_ui->exportSweepButton, &QPushButton::clicked, this, &Page::exportSweepResults);
    connect(m_ui->refelectedPowerBox, &QGroupBox::toggled, this, &Page::sweepValuesChanged);
    for (QDoubleSpinBox* box : {m_ui->startFrequencyBox, m_ui->stopFrequencyBox, m_ui->stepsFrequencyBox})
        connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &Page::sweepValuesChanged);
}

CGen2TagMinimumPowerMeasurement::~CGen2TagMinimumPowerMeasurement() = default;

void CGen2TagMinimumPowerMeasurement::createPlot()
{
    constexpr QSize SymbolSize(10, 10);
    m_plot = new MeasurementPlot(this);
    m_ui->freqSweepPlotLayout->addWidget(m_plot);
    m_plot->setAxisTitle(QwtPlot::xBottom, "Frequency (MHz)");
    m_plot->setAxisTitle(QwtPlot::yLeft, "Attenuation (steps)");
    m_reflectedPowerCurve = m_plot->addCurve("Reflected Power (dBm)", QPen(Qt::red, 2));
    m_firstReadCurve = m_plot->addCurve("First Read @ Attenuation (steps)", QPen(Qt::green, 2));
    m_firstReadCurve->setStyle(QwtPlotCurve::Sticks);
    m_firstReadCurve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, Qt::yellow, QPen(Qt::blue), SymbolSize));
    PlotStyle::addGridAndLegend(m_plot);
}

void CGen2TagMinimumPowerMeasurement::prepare()
{
    const int maximum = AttenuationControl::maximumOf(*reader());
    for (QSpinBox* box : {m_ui->startAttenuationBox, m_ui->stopAttenuationBox, m_ui->rfpAttenuationBox})
        box->setMaximum(maximum);
    m_ui->stepsAttenuationBox->setMaximum(std::max(maximum, 1));
    m_ui->startAttenuationBox->setValue(maximum);
    clearValues();
}

FrequencyRange CGen2TagMinimumPowerMeasurement::frequencies() const
{
    return {m_ui->startFrequencyBox, m_ui->stopFrequencyBox, m_ui->stepsFrequencyBox};
}

void CGen2TagMinimumPowerMeasurement::clearValues()
{
    m_reflectedPowerCurve->clear();
    m_firstReadCurve->clear();
    sweepValuesChanged();
}

void CGen2TagMinimumPowerMeasurement::sweepValuesChanged()
{
    m_plot->setAxisScale(QwtPlot::xBottom, frequencies().startMhz(), frequencies().stopMhz());
    if (m_ui->refelectedPowerBox->isChecked())
        m_plot->setAxisAutoScale(QwtPlot::yLeft);
    else
        m_plot->setAxisScale(QwtPlot::yLeft, m_ui->stopAttenuationBox->value(), m_ui->startAttenuationBox->value());
    m_plot->requestReplot();
    m_ui->freqSweepTableView->startOver({"Frequency (MHz)", "Max Attenuation\n(steps)", "Reflected Power\n(dBm)"});
}

void CGen2TagMinimumPowerMeasurement::measure()
{
    const FrequencyRange range = frequencies();
    if (!checkRange(range))
        return;
    if (m_ui->startAttenuationBox->value() < m_ui->stopAttenuationBox->value()) {
        PlainMessageBox::critical(
            window(), "Error",
            "The start attenuation value for the sweep must be higher than the stop attenuation value!");
        return;
    }

    run().begin();
    run().expectSteps(range.count());
    clearValues();
    clearInfo();
    const StatusAction action = beginAction();
    infoAppend(MeasurementRun::StartingLine);
    for (quint32 kHz = range.start; kHz <= range.stop && keepRunning(); kHz += range.step) {
        measureFrequency(kHz);
        run().advance();
    }
    infoSetOK(MeasurementRun::EndedLine);
    m_plot->replot();
    run().end();
}

void CGen2TagMinimumPowerMeasurement::measureFrequency(quint32 frequencyKHz)
{
    const std::optional<int> attenuation = measureMinimumPower(frequencyKHz);
    if (!isBound())
        return;
    const std::optional<double> level =
        m_ui->refelectedPowerBox->isChecked() ? measureReflectedPowerValue(frequencyKHz) : std::nullopt;

    const double megahertz = QkivGlobal::khzToMhz(frequencyKHz);
    m_firstReadCurve->append(megahertz, attenuation.value_or(NeverAnswered));
    if (level)
        m_reflectedPowerCurve->append(megahertz, *level);
    m_ui->freqSweepTableView->appendRow(
        {QString::number(megahertz), MeasurementTable::wholeNumber(attenuation), MeasurementTable::wholeNumber(level)});
}

std::optional<int> CGen2TagMinimumPowerMeasurement::measureMinimumPower(quint32 frequencyKHz)
{
    constexpr int UntilStopped = 0;
    infoSet("Measuring minimum power");
    if (!tuneTo(frequencyKHz))
        return std::nullopt;

    const int lowest = m_ui->stopAttenuationBox->value();
    const int step = m_ui->stepsAttenuationBox->value();
    for (int steps = m_ui->startAttenuationBox->value(); steps >= lowest && isBound(); steps -= step) {
        if (!attenuateBy(steps))
            break;
        if (countReads(UntilStopped, m_ui->timeoutAttenuationBox->value()) > 0) {
            infoAppend("->  Tag detected");
            return steps;
        }
    }
    return std::nullopt;
}

std::optional<double> CGen2TagMinimumPowerMeasurement::measureReflectedPowerValue(quint32 frequencyKHz)
{
    infoSet("Measuring reflected power");
    const int steps = m_ui->rfpAttenuationBox->value();
    if (!infoAppendResult(reader()->setAttenuation(steps), attenuationLine(steps), "Could not set attenuation."))
        return std::nullopt;

    auto* passive = qobject_cast<QkivKivVornReader*>(reader());
    if (!passive)
        return std::nullopt;
    if (const auto reading = ReflectedPower::measure(*passive, frequencyKHz, m_ui->rfpTimeoutBox->value()))
        return reading->level();
    infoAppendError(MeasurementRun::failedReadingLine(frequencyKHz));
    return std::nullopt;
}

void CGen2TagMinimumPowerMeasurement::exportSweepResults()
{
    const QString prefix = exportPrefix("MinPower");
    if (m_ui->tabWidget->currentWidget() == m_ui->plotTab)
        m_plot->exportToFile(prefix);
    else
        m_ui->freqSweepTableView->exportToFile(prefix);
}
