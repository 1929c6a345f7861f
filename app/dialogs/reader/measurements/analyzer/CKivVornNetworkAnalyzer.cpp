/*
 * Calibrates a reader's antenna port and then sweeps the same frequencies, turning each raw
 * reading into a corrected point for the plots, the table and the markers. A calibration comes
 * from the wizard or from a file, and both ways end in useCalibration(), which unlocks the sweep.
 * Changing a frequency, the timeout or the antenna locks it again. The sweeps loop inside their
 * slots while events may be processed, so isWorking() bars a second one and the reader is checked
 * again for each reading.
 */
#include "CKivVornNetworkAnalyzer.h"
#include "ui_CKivVornNetworkAnalyzer.h"

#include "AttenuationControl.h"
#include "CalibrationFile.h"
#include "CalibrationWizard.h"
#include "Export.h"
#include "FrequencyRange.h"
#include "MeasurementRun.h"
#include "PlainMessageBox.h"
#include "PlotStyle.h"
#include "QkivFileExport.h"
#include "QkivKivVornReader.h"
#include "ReflectedPower.h"
#include "SmithBackgroundImage.h"
#include "SmithPlot.h"

#include <QFileDialog>

#include <qwt_symbol.h>

namespace {

using Page = CKivVornNetworkAnalyzer;

constexpr char FileFilter[] = "Calibration-File (*.kivcal)";
// The lower end of the amplitude axis, until a sweep finds a point below it.
constexpr double UsualLowestDb = -20;
constexpr int ComplexDigits = 3;

// An empty text means success, which is what loadCalibration() tests for.
QString errorText(CalibrationFile::Error error)
{
    switch (error) {
    case CalibrationFile::Error::None:
        break;
    case CalibrationFile::Error::Identifier:
        return "File is not valid. ERR: Identifier";
    case CalibrationFile::Error::Vector:
        return "File is not valid. ERR: Vector";
    case CalibrationFile::Error::Antenna:
        return "File is not valid. ERR: Antenna";
    }
    return {};
}

} // namespace

CKivVornNetworkAnalyzer::CKivVornNetworkAnalyzer(QTextEdit* infoEdit, QWidget* parent)
    : ReaderMeasurementPage(tr("Network Analyzer"), infoEdit, parent)
    , m_ui(std::make_unique<Ui_CKivVornNetworkAnalyzerClass>())
{
    m_ui->setupUi(this);
    m_wizard = new CalibrationWizard(this);
    m_run = new MeasurementRun(this, m_ui->startButton, m_ui->progressBar);
    m_run->setInputs({m_ui->frequencyBox, m_ui->antennaGroupBox, m_ui->timeoutGroupBox, m_ui->calibrationGroupBox,
                      m_ui->portExtensionSpinBox});
    m_cachedInputs = CachedInputs(this, {{"StartFrequ", m_ui->freqSweepStartSpinBox, 850},
                                         {"StopFrequ", m_ui->freqSweepStopSpinBox, 950},
                                         {"StepFrequ", m_ui->freqSweepStepSpinBox, 1},
                                         {"Timeout", m_ui->timeoutBox, 1},
                                         {"Antenna", m_ui->antennaComboBox, 0}});
    m_markers = {{
        {m_ui->marker1FrequencyComboBox, m_ui->marker1AmplitudeLabel, m_ui->marker1Reflection, m_ui->marker1Impedance},
        {m_ui->marker2FrequencyComboBox, m_ui->marker2AmplitudeLabel, m_ui->marker2Reflection, m_ui->marker2Impedance},
        {m_ui->marker3FrequencyComboBox, m_ui->marker3AmplitudeLabel, m_ui->marker3Reflection, m_ui->marker3Impedance},
    }};
    createAmplitudePlot();
    createSmithPlot();
    m_ui->tableView->verticalHeader()->show();
    // Needs the curves and markers created above, and also gives the table its headers.
    clearSweep();

    connect(m_ui->runCalibrationButton, &QPushButton::clicked, this, &Page::calibrateButtonClicked);
    connect(m_ui->loadCalibrationButton, &QPushButton::clicked, this, &Page::loadCalibration);
    // The slot loops until the run is over, so the queued call lets the signal's sender return
    // before the first sweep starts.
    connect(m_run, &RunControl::startRequested, this, &Page::runMeasurementSweep, Qt::QueuedConnection);
    connect(m_ui->exportButton, &QPushButton::clicked, this, &Page::exportButtonClicked);
    // Connected only after the plots exist, as the slot rescales the amplitude plot.
    for (QDoubleSpinBox* box : {m_ui->freqSweepStartSpinBox, m_ui->freqSweepStopSpinBox, m_ui->freqSweepStepSpinBox})
        connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &Page::inputParametersChanged);
    connect(m_ui->timeoutBox, qOverload<int>(&QSpinBox::valueChanged), this, &Page::inputParametersChanged);
    connect(m_ui->antennaComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &Page::inputParametersChanged);
    connect(m_ui->tabWidget, &QTabWidget::currentChanged, this, &Page::rescaleSmithPlot);
}

CKivVornNetworkAnalyzer::~CKivVornNetworkAnalyzer() = default;

// The thick red curve is the sweep in progress, the thin magenta one the sweep before it.
Page::Trace CKivVornNetworkAnalyzer::addTrace(MeasurementPlot* plot, const QString& title)
{
    return {plot->addCurve(title, QPen(Qt::red, 2)), plot->addCurve(title, QPen(Qt::darkMagenta, 1))};
}

void CKivVornNetworkAnalyzer::createAmplitudePlot()
{
    m_amplitudePlot = new MeasurementPlot(this);
    m_ui->amplitudeLayout->addWidget(m_amplitudePlot);
    m_amplitudeTrace = addTrace(m_amplitudePlot, "Reflected Power (dBm)");
    PlotStyle::addGridAndLegend(m_amplitudePlot);
    m_amplitudePlot->addPicker();
    m_amplitudePlot->setAxisTitle(QwtPlot::xBottom, "Frequency (MHz)");
    m_amplitudePlot->setAxisTitle(QwtPlot::yLeft, "Reflected Power (dB)");
    m_amplitudePlot->setAxisScale(QwtPlot::yLeft, UsualLowestDb, 0);
    scaleFrequencyAxis();
}

void CKivVornNetworkAnalyzer::createSmithPlot()
{
    constexpr QSize MarkerSize(10, 10);
    m_smithPlot = new SmithPlot(this);
    m_ui->smithLayout->addWidget(m_smithPlot);
    m_smithTrace = addTrace(m_smithPlot, "Smith");
    m_markerCurve = m_smithPlot->addCurve("Marker", Qt::NoPen);
    // Draws only the crosses; a line between the markers would have no meaning.
    m_markerCurve->setStyle(QwtPlotCurve::NoCurve);
    m_markerCurve->setSymbol(new QwtSymbol(QwtSymbol::XCross, Qt::NoBrush, QPen(Qt::darkRed, 2), MarkerSize));
    m_smithPlot->addPicker();
    (new SmithBackgroundImage)->attach(m_smithPlot);
    m_smithPlot->replot();
}

void CKivVornNetworkAnalyzer::rescaleSmithPlot()
{
    if (m_smithPlot)
        m_smithPlot->rescaleSmithPlot();
}

void CKivVornNetworkAnalyzer::prepare()
{
    // Calibration and measurement both use this one value, so their raw readings are taken under
    // the same attenuation.
    m_attenuation = AttenuationControl::maximumOf(*reader());
    clearInfo();
    fillAntennas(m_ui->antennaComboBox);
    m_calibrated = false;
    m_hasResults = false;
    updateControls();
}

// Only asks for an end. The measurement loop sees the stop request and the calibration loop sees
// the closed wizard; each then leaves by itself and cleans up in its own slot.
void CKivVornNetworkAnalyzer::abort()
{
    m_run->requestStop();
    if (m_wizard->isVisible())
        m_wizard->reject();
}

void CKivVornNetworkAnalyzer::activated()
{
    if (reader())
        showOK();
}

// A calibration holds only for the inputs it was made with. The port extension is not among them:
// it enters the calculation of each point and may change without a new calibration.
void CKivVornNetworkAnalyzer::inputParametersChanged()
{
    m_calibrated = false;
    m_ui->startButton->setEnabled(false);
    scaleFrequencyAxis();
}

void CKivVornNetworkAnalyzer::scaleFrequencyAxis()
{
    m_amplitudePlot->setAxisScale(QwtPlot::xBottom, m_ui->freqSweepStartSpinBox->value(),
                                  m_ui->freqSweepStopSpinBox->value());
    m_amplitudePlot->requestReplot();
}

void CKivVornNetworkAnalyzer::updateControls()
{
    m_ui->startButton->setEnabled(m_calibrated);
    m_ui->continousCheckBox->setEnabled(m_calibrated);
    m_ui->markerGroupBox->setEnabled(m_calibrated);
    m_ui->exportButton->setEnabled(m_hasResults);
}

void CKivVornNetworkAnalyzer::calibrateButtonClicked()
{
    if (!reader() || isWorking() ||
        !checkRange({m_ui->freqSweepStartSpinBox, m_ui->freqSweepStopSpinBox, m_ui->freqSweepStepSpinBox})) {
        return;
    }

    // Filled locally, so a cancelled or failed calibration leaves the one in m_calibration
    // untouched.
    CALIBRATION record;
    record.start = m_ui->freqSweepStartSpinBox->value();
    record.stop = m_ui->freqSweepStopSpinBox->value();
    record.step = m_ui->freqSweepStepSpinBox->value();
    record.frequencies = Calibration::frequencyList(record.start, record.stop, record.step);
    record.timeout = static_cast<qint16>(m_ui->timeoutBox->value());
    record.antenna = static_cast<qint8>(m_ui->antennaComboBox->currentIndex());
    if (!prepareReader(record.antenna))
        return;

    setWorking();
    // Captures the local record by reference, so it may be called only until calibrate() returns.
    const auto sweep = [&](Calibration::Readings& output, QProgressBar* progress) {
        return runCalibrationSweep(record, output, progress);
    };
    if (m_wizard->calibrate(record, sweep)) {
        useCalibration(record);
        if (m_wizard->wantsSaving())
            saveCalibration();
    }
    // Comes after saving, so that no other calibration or sweep can start while the file dialog is
    // open.
    setIdle();
}

// Brings the reader into the state that both kinds of sweep need. The first failure is reported
// and ends the preparation, so callers simply return on false.
bool CKivVornNetworkAnalyzer::prepareReader(int antenna)
{
    if (!selectAntenna(antenna))
        return false;
    logAntenna(antenna);
    const bool set = reader()->setAttenuation(m_attenuation) == QkivGlobal::RES_OK;
    if (!set)
        infoSetError(QString("-- Could not set Attenuation to %1 steps --").arg(m_attenuation));
    return set;
}

bool CKivVornNetworkAnalyzer::runCalibrationSweep(const CALIBRATION& record, Calibration::Readings& output,
                                                  QProgressBar* progress)
{
    clearInfo();
    progress->setMaximum(record.frequencies.size());
    progress->setValue(0);
    infoAppend(MeasurementRun::StartingLine);
    // Closing the wizard, by the user or through abort(), ends the loop before the next reading.
    for (int index = 0; index < record.frequencies.size() && m_wizard->isVisible(); ++index) {
        const auto raw = measureRaw(record, index);
        if (!raw) {
            flushReadings();
            // Flushing goes through showReadings(), which sets the pane to OK, so the failure has
            // to be shown after it.
            showNOK();
            return false;
        }
        output.append(*raw);
        progress->setValue(output.size());
        // Keeps the wizard responsive during the sweep. The reader may vanish here, which is why
        // measureRaw() checks for it each time.
        QCoreApplication::processEvents();
    }
    logEndOfSweep();
    return true;
}

// Returns nothing if the reader is gone or the reading fails, and logs only the latter. A
// calibration gives up on that, while a measurement leaves out the point and goes on.
std::optional<QkivComplexNumber> CKivVornNetworkAnalyzer::measureRaw(const CALIBRATION& record, int index)
{
    if (!reader())
        return std::nullopt;
    const double megahertz = record.frequencies[index];
    const quint32 kHz = QkivGlobal::mhzToKhz(megahertz);
    const auto reading = ReflectedPower::measure(*reader(), kHz, record.timeout);
    if (!reading) {
        logFailedReading(kHz);
        return std::nullopt;
    }
    logReading(reading->statusLine(QString::number(megahertz)));
    return QkivComplexNumber(reading->i, reading->q);
}

void CKivVornNetworkAnalyzer::useCalibration(const CALIBRATION& record)
{
    m_calibration = record;
    m_calibrated = true;
    reloadMarkerList();
    updateControls();
}

// Entries follow the order of the calibrated frequencies, so a box's index is also the index of a
// point, which addPoint() relies on.
void CKivVornNetworkAnalyzer::reloadMarkerList()
{
    QStringList texts;
    for (const double megahertz : qAsConst(m_calibration.frequencies))
        texts.append(QString("%1MHz").arg(megahertz));
    for (const Marker& marker : m_markers) {
        marker.frequency->clear();
        marker.frequency->addItems(texts);
    }
    // Filling an empty box selects its first entry, which is where the first marker stays. With
    // 101 frequencies the three markers start at 0, 50 and 100.
    m_markers[1].frequency->setCurrentIndex(texts.size() / 2);
    m_markers[2].frequency->setCurrentIndex(texts.size() - 1);
}

void CKivVornNetworkAnalyzer::saveCalibration()
{
    // The reader is needed for its id in the proposed name, and may have gone while the wizard was
    // open.
    if (!m_calibrated || !reader()) {
        PlainMessageBox::critical(this, "Error", "No Calibration can be saved.");
        return;
    }
    const QString proposed = Export::inLastFolder("NetworkAnalyzer_Calibration_[" + Export::timeStamp() + "]_Reader_[" +
                                                  reader()->readerId() + "]");
    const QString fileName = QFileDialog::getSaveFileName(this, "Save Calibration", proposed, FileFilter);
    // An empty name means that the user cancelled. The folder is remembered only after the file
    // has been written.
    if (!fileName.isEmpty() && QkivGlobal::writeFileOrReport(this, fileName, CalibrationFile::encode(m_calibration)))
        Export::rememberFolderOf(fileName);
}

void CKivVornNetworkAnalyzer::loadCalibration()
{
    QFile file(QFileDialog::getOpenFileName(this, "Load Calibration", Export::lastFolder(), FileFilter));
    if (file.fileName().isEmpty())
        return;

    // Read into a local record, so a bad file leaves the current calibration and inputs as they
    // are.
    CALIBRATION record;
    const QString error = file.open(QIODevice::ReadOnly)
                              ? errorText(CalibrationFile::read(file, m_ui->antennaComboBox->count(), record))
                              : "Could not open file.";
    if (!error.isEmpty()) {
        PlainMessageBox::critical(this, "Error", error);
        return;
    }

    m_ui->freqSweepStartSpinBox->setValue(record.start);
    m_ui->freqSweepStopSpinBox->setValue(record.stop);
    m_ui->freqSweepStepSpinBox->setValue(record.step);
    m_ui->antennaComboBox->setCurrentIndex(record.antenna);
    m_ui->timeoutBox->setValue(record.timeout);
    // Must follow the inputs above: each value that changes triggers inputParametersChanged(),
    // which would clear m_calibrated again.
    useCalibration(record);
    PlainMessageBox::information(this, "Load", "Calibration loaded successfully.");
}

void CKivVornNetworkAnalyzer::runMeasurementSweep()
{
    // The call arrives through the event queue, so the state may have changed since the click.
    if (!reader() || isWorking() || !m_calibrated)
        return;
    clearInfo();
    // Lives until this function returns, early exits included, so a failed reading keeps the pane
    // red for the rest of the run.
    const StatusAction action = beginAction();
    if (!prepareReader(m_calibration.antenna))
        return;
    infoAppend(QString("-- Set Attenuation to %1 steps --").arg(m_attenuation));

    m_run->begin();
    scaleFrequencyAxis();
    m_amplitudePlot->setAxisScale(QwtPlot::yLeft, UsualLowestDb, 0);
    // These points belong to an earlier run, perhaps with another calibration.
    m_amplitudeTrace.previous->clear();
    m_smithTrace.previous->clear();
    rescaleSmithPlot();
    m_cachedInputs.saveValuesToCache();

    // Read once, so that all sweeps of a continuous run use the same length and can be compared.
    const double lineMetres = m_ui->portExtensionSpinBox->value();
    sweepOnce(lineMetres);
    // The first sweep has run regardless of the check box. Clearing the box during a run lets the
    // current sweep finish and then ends the loop.
    while (m_ui->continousCheckBox->isChecked() && m_run->keepRunning() && reader()) {
        // Copying a Trace copies only its two pointers, so the plotted curves themselves are
        // changed. This must precede sweepOnce(), which clears the current points.
        for (const Trace& trace : {m_amplitudeTrace, m_smithTrace})
            trace.previous->setPoints(trace.current->points());
        sweepOnce(lineMetres);
    }

    m_amplitudePlot->replot();
    m_smithPlot->replot();
    // Also set after a stopped run, so the points measured up to then can be exported.
    m_hasResults = true;
    m_run->end();
    updateControls();
}

void CKivVornNetworkAnalyzer::sweepOnce(double lineMetres)
{
    const int count = m_calibration.frequencies.size();
    m_run->expectSteps(count);
    clearSweep();
    infoAppend(MeasurementRun::StartingLine);

    // The axis only grows within a sweep: points at -18, -25 and -22 leave its lower end at -20,
    // then move it to -25 and keep it there.
    double lowestDb = UsualLowestDb;
    for (int index = 0; index < count && m_run->keepRunning(); ++index) {
        if (const auto raw = measureRaw(m_calibration, index)) {
            const Calibration::Corrected point = Calibration::calculate(m_calibration, index, lineMetres, *raw);
            addPoint(index, point);
            if (point.amplitude < lowestDb) {
                lowestDb = point.amplitude;
                m_amplitudePlot->setAxisScale(QwtPlot::yLeft, lowestDb, 0);
            }
        }
        // Counts failed readings too, so that the progress reaches the expected number of steps.
        m_run->advance();
    }
    logEndOfSweep();
}

// Empties the current curves, the table and the marker labels but leaves the previous curves,
// which a continuous run shows for comparison.
void CKivVornNetworkAnalyzer::clearSweep()
{
    constexpr int ColumnWidth = 150;
    for (MeasurementCurve* curve : {m_amplitudeTrace.current, m_smithTrace.current, m_markerCurve})
        curve->clear();
    m_ui->tableView->startOver(
        {"Frequency (MHz)", "Reflected Power\n(dB)", "Phase\n(Rad)", "Reflection\nCoefficent", "Impedance"});
    for (int column = 0; column < m_ui->tableView->model()->columnCount(); ++column)
        m_ui->tableView->setColumnWidth(column, ColumnWidth);
    for (const Marker& marker : m_markers) {
        for (QLabel* label : {marker.amplitude, marker.reflection, marker.impedance})
            label->clear();
    }
}

// The index refers to the calibrated frequencies, not to the table's rows, which fall behind once
// a reading has failed.
void CKivVornNetworkAnalyzer::addPoint(int index, const Calibration::Corrected& point)
{
    const double megahertz = m_calibration.frequencies.at(index);
    const QString amplitude = QString::number(point.amplitude);
    const QString reflection = point.reflection.toString(ComplexDigits);
    const QString impedance = point.impedance.toString(ComplexDigits);

    m_ui->tableView->appendRow(
        {QString::number(megahertz), amplitude, QString::number(point.phase), reflection, impedance});
    m_amplitudeTrace.current->append(megahertz, point.amplitude);
    m_smithTrace.current->append(point.reflection.realPart(), point.reflection.imaginaryPart());
    // Goes through all markers without stopping at a match, since several may be set to the same
    // frequency.
    for (const Marker& marker : m_markers) {
        if (marker.frequency->currentIndex() != index)
            continue;
        m_markerCurve->append(point.reflection.realPart(), point.reflection.imaginaryPart());
        marker.amplitude->setText(amplitude + " dB");
        marker.reflection->setText(reflection);
        marker.impedance->setText(impedance);
    }
}

// Exports what the open tab shows; a tab that is neither the table nor the Smith chart stands for
// the amplitude plot.
void CKivVornNetworkAnalyzer::exportButtonClicked()
{
    const QString prefix = "NetworkAnalyzer_";
    const QWidget* tab = m_ui->tabWidget->currentWidget();
    if (!m_hasResults)
        PlainMessageBox::critical(this, "Export", "Nothing to export");
    else if (tab == m_ui->tableTab)
        m_ui->tableView->exportToFile(prefix);
    else
        (tab == m_ui->smithTab ? m_smithPlot : m_amplitudePlot)->exportToFile(prefix);
}
