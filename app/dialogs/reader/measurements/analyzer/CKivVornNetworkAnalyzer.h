#pragma once

#include "Calibration.h"
#include "ReaderMeasurementPage.h"

#include <array>
#include <memory>
#include <optional>

class CalibrationWizard;
class MeasurementCurve;
class MeasurementPlot;
class MeasurementRun;
class QLabel;
class QProgressBar;
class SmithPlot;
class Ui_CKivVornNetworkAnalyzerClass;

/// Uses a passive reader as a one-port network analyzer: once a port is calibrated, it shows the
/// reflection of what hangs on it as an amplitude, on a Smith chart and in a table.
class CKivVornNetworkAnalyzer : public ReaderMeasurementPage
{
    Q_OBJECT

public:
    CKivVornNetworkAnalyzer(QTextEdit* infoEdit, QWidget* parent);
    ~CKivVornNetworkAnalyzer() override;

    void activated() override;

private:
    struct Marker
    {
        QComboBox* frequency;
        QLabel* amplitude;
        QLabel* reflection;
        QLabel* impedance;
    };

    /// The sweep that is going on, and the complete one before it.
    struct Trace
    {
        MeasurementCurve* current = nullptr;
        MeasurementCurve* previous = nullptr;
    };

    void prepare() override;
    void abort() override;

    static Trace addTrace(MeasurementPlot* plot, const QString& title);
    void createAmplitudePlot();
    void createSmithPlot();
    void rescaleSmithPlot();
    void inputParametersChanged();
    void scaleFrequencyAxis();
    void updateControls();

    void calibrateButtonClicked();
    bool prepareReader(int antenna);
    bool runCalibrationSweep(const CALIBRATION& record, Calibration::Readings& output, QProgressBar* progress);
    std::optional<QkivComplexNumber> measureRaw(const CALIBRATION& record, int index);
    void useCalibration(const CALIBRATION& record);
    void reloadMarkerList();
    void saveCalibration();
    void loadCalibration();

    void runMeasurementSweep();
    void sweepOnce(double lineMetres);
    void clearSweep();
    void addPoint(int index, const Calibration::Corrected& point);
    void exportButtonClicked();

    std::unique_ptr<Ui_CKivVornNetworkAnalyzerClass> m_ui;
    MeasurementRun* m_run = nullptr;
    CalibrationWizard* m_wizard = nullptr;
    MeasurementPlot* m_amplitudePlot = nullptr;
    SmithPlot* m_smithPlot = nullptr;
    Trace m_amplitudeTrace;
    Trace m_smithTrace;
    MeasurementCurve* m_markerCurve = nullptr;
    std::array<Marker, 3> m_markers{};

    ushort m_attenuation = 0;
    CALIBRATION m_calibration;
    bool m_calibrated = false; // and the inputs have not changed since
    bool m_hasResults = false;
};
