#pragma once

#include "TagSweepPage.h"

#include <memory>

class ReadCountPlot;
class Ui_CGen2TagPowerReadMeasurement;

/// Counts the tag's reads at every point of a grid of frequencies and attenuations.
class CGen2TagPowerReadMeasurement : public TagSweepPage
{
    Q_OBJECT

public:
    CGen2TagPowerReadMeasurement(QTextEdit* infoEdit, QWidget* parent);
    ~CGen2TagPowerReadMeasurement() override;

private:
    void prepare() override;
    void measure() override;

    FrequencyRange frequencies() const;
    QVector<int> attenuations() const;
    void sweepValuesChanged();
    void startTable(const QVector<int>& columns);
    /// The row goes into the table only when it is complete; each count goes into the plot at once.
    void measureRow(int row, quint32 frequencyKHz, const QVector<int>& columns);
    int measurePowerVsReadCount(quint32 frequencyKHz, int attenuation, int timeMs);
    void exportSweepResults();

    std::unique_ptr<Ui_CGen2TagPowerReadMeasurement> m_ui;
    ReadCountPlot* m_plot = nullptr;
};
