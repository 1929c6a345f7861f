#include "CGen2TagPowerReadMeasurement.h"
#include "ui_CGen2TagPowerReadMeasurement.h"

#include "AttenuationControl.h"
#include "FrequencyRange.h"
#include "MeasurementRun.h"
#include "PlainMessageBox.h"
#include "ReadCountPlot.h"

using Page = CGen2TagPowerReadMeasurement;

CGen2TagPowerReadMeasurement::CGen2TagPowerReadMeasurement(QTextEdit* infoEdit, QWidget* parent)
    : TagSweepPage(tr("Power vs. Read Count Measurement"), infoEdit, parent)
    , m_ui(std::make_unique<Ui_CGen2TagPowerReadMeasurement>())
{
    m_ui->setupUi(this);
    m_plot = new ReadCountPlot(this);
    m_ui->freqSweepPlotLayout->addWidget(m_plot);
    setUpRun(m_ui->startFreqSweepButton, m_ui->progressBar,
             {m_ui->exportSweepButton, m_ui->frequencyBox, m_ui->minimumPowerBox, m_ui->scanBox});

    connect(m_ui->exportSweepButton, &QPushButton::clicked, this, &Page::exportSweepResults);
    for (QDoubleSpinBox* box : {m_ui->startFrequencyBox, m_ui->stopFrequencyBox, m_ui->stepsFrequencyBox})
        connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &Page::sweepValuesChanged);
    for (QSpinBox* box : {m_ui->startAttenuationBox, m_ui->stopAttenuationBox, m_ui->stepsAttenuationBox})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, &Page::sweepValuesChanged);
}

CGen2TagPowerReadMeasurement::~CGen2TagPowerReadMeasurement() = default;

void CGen2TagPowerReadMeasurement::prepare()
{
    const int maximum = AttenuationControl::maximumOf(*reader());
    m_ui->startAttenuationBox->setMaximum(maximum);
    m_ui->startAttenuationBox->setValue(maximum / 2);
    m_ui->stopAttenuationBox->setMaximum(maximum);
    m_ui->stopAttenuationBox->setValue(maximum);
    m_ui->stepsAttenuationBox->setMaximum(std::max(maximum, 1));
    m_plot->clearCounts(); // they may be those of another tag
    sweepValuesChanged();
}

FrequencyRange CGen2TagPowerReadMeasurement::frequencies() const
{
    return {m_ui->startFrequencyBox, m_ui->stopFrequencyBox, m_ui->stepsFrequencyBox};
}

QVector<int> CGen2TagPowerReadMeasurement::attenuations() const
{
    QVector<int> list;
    const int step = m_ui->stepsAttenuationBox->value();
    for (int steps = m_ui->startAttenuationBox->value(); steps <= m_ui->stopAttenuationBox->value(); steps += step)
        list.append(steps);
    return list;
}

void CGen2TagPowerReadMeasurement::sweepValuesChanged()
{
    m_plot->setRanges(QwtInterval(m_ui->startAttenuationBox->value(), m_ui->stopAttenuationBox->value()),
                      QwtInterval(frequencies().startMhz(), frequencies().stopMhz()));
    startTable({});
}

void CGen2TagPowerReadMeasurement::startTable(const QVector<int>& columns)
{
    QStringList headers = {tr("Frequency (MHz)")};
    for (const int steps : columns)
        headers.append(QString("%1 steps\nAttenuation").arg(steps));
    m_ui->freqSweepTableView->startOver(headers);
}

void CGen2TagPowerReadMeasurement::measure()
{
    const FrequencyRange range = frequencies();
    const QVector<int> columns = attenuations();
    if (!checkRange(range))
        return;
    if (columns.isEmpty()) {
        PlainMessageBox::critical(
            window(), "Error",
            "The start attenuation value for the sweep must be lower than the stop attenuation value!");
        return;
    }

    run().begin();
    run().expectSteps(range.count() * columns.size());
    startTable(columns);
    m_plot->beginCounts(range.count(), columns.size());
    clearInfo();
    const StatusAction action = beginAction();
    infoAppend(MeasurementRun::StartingLine);
    int row = 0;
    for (quint32 kHz = range.start; kHz <= range.stop && keepRunning(); kHz += range.step)
        measureRow(row++, kHz, columns);
    infoSetOK(MeasurementRun::EndedLine);
    m_plot->replot();
    run().end();
}

void CGen2TagPowerReadMeasurement::measureRow(int row, quint32 frequencyKHz, const QVector<int>& columns)
{
    QStringList cells = {QString::number(QkivGlobal::khzToMhz(frequencyKHz))};
    for (int column = 0; column < columns.size(); ++column) {
        const int count = measurePowerVsReadCount(frequencyKHz, columns[column], m_ui->timeoutAttenuationBox->value());
        cells.append(QString::number(count));
        m_plot->setCount(row, column, count);
        run().advance();
        // Within the point in progress, not at the end of the row.
        if (!keepRunning())
            return;
    }
    m_ui->freqSweepTableView->appendRow(cells);
}

int CGen2TagPowerReadMeasurement::measurePowerVsReadCount(quint32 frequencyKHz, int attenuation, int timeMs)
{
    constexpr int LastReadsMs = 10; // for those that are under way when the inventory ends
    infoSet({});
    if (!tuneTo(frequencyKHz) || !attenuateBy(attenuation))
        return 0;
    const int count = countReads(timeMs, timeMs + LastReadsMs);
    infoAppend(QString("->  Tag detected %1 times").arg(count));
    return count;
}

void CGen2TagPowerReadMeasurement::exportSweepResults()
{
    const QString prefix = exportPrefix("PowerVsReadCount");
    if (m_ui->tabWidget->currentWidget() == m_ui->plotTab)
        m_plot->exportToFile(prefix);
    else
        m_ui->freqSweepTableView->exportToFile(prefix);
}
