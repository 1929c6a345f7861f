#pragma once

#include "TagSweepPage.h"

#include <memory>
#include <optional>

class MeasurementCurve;
class MeasurementPlot;
class Ui_CGen2TagMinimumPowerMeasurement;

/// Finds, for each frequency of a range, the highest attenuation at which the tag still answers.
class CGen2TagMinimumPowerMeasurement : public TagSweepPage
{
    Q_OBJECT

public:
    CGen2TagMinimumPowerMeasurement(QTextEdit* infoEdit, QWidget* parent);
    ~CGen2TagMinimumPowerMeasurement() override;

private:
    void prepare() override;
    void measure() override;

    void createPlot();
    FrequencyRange frequencies() const;
    void clearValues();
    void sweepValuesChanged();
    void measureFrequency(quint32 frequencyKHz);
    std::optional<int> measureMinimumPower(quint32 frequencyKHz);
    std::optional<double> measureReflectedPowerValue(quint32 frequencyKHz);
    void exportSweepResults();

    std::unique_ptr<Ui_CGen2TagMinimumPowerMeasurement> m_ui;
    MeasurementPlot* m_plot = nullptr;
    MeasurementCurve* m_reflectedPowerCurve = nullptr;
    MeasurementCurve* m_firstReadCurve = nullptr;
};
