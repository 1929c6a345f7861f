#pragma once

#include "AttenuationControl.h"
#include "ReaderMeasurementPage.h"

#include <memory>
#include <optional>

class MeasurementCurve;
class MeasurementPlot;
class MeasurementRun;
class Ui_CKivVornFrequencySweepMeasurementClass;

/// Measures the RSSI or the reflected power over a range of frequencies, once or again and again.
class CKivVornFrequencySweepMeasurement : public ReaderMeasurementPage
{
    Q_OBJECT

public:
    CKivVornFrequencySweepMeasurement(QTextEdit* infoEdit, QWidget* parent);
    ~CKivVornFrequencySweepMeasurement() override;

    void activated() override;

private:
    struct Levels
    {
        double value;
        double i;
        double q;
    };

    void prepare() override;
    void abort() override;

    void createPlot();
    bool measuresRssi() const;
    FrequencyRange frequencies() const;
    void sweepMethodChanged();
    void sweepMeasurementValuesChanged();
    void clearAllSweepValues();
    void clearDynamicSweepValues();

    void runFrequencySweep();
    bool prepareReader();
    void runPass(const FrequencyRange& range);
    std::optional<Levels> measureRssiSweep(quint32 frequencyKHz, ushort timeMs);
    std::optional<Levels> measureRfpSweep(quint32 frequencyKHz, ushort timeMs);
    void addPoint(double megahertz, const std::optional<Levels>& levels);
    void exportSweepResults();

    std::unique_ptr<Ui_CKivVornFrequencySweepMeasurementClass> m_ui;
    std::optional<AttenuationControl> m_attenuation;
    MeasurementRun* m_run = nullptr;
    // From the checks to the end of the run, since the message box of a check lets a second start in.
    bool m_sweeping = false;
    MeasurementPlot* m_plot = nullptr;
    MeasurementCurve* m_valueCurve = nullptr;
    MeasurementCurve* m_maxHoldCurve = nullptr;
    MeasurementCurve* m_iCurve = nullptr;
    MeasurementCurve* m_qCurve = nullptr;
};
