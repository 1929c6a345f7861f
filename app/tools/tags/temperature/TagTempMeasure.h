/*
 * Holds a fixed set of slots that are used again for each choice of tags: the curves are made
 * once, and only their id, type and title change. Opening the dialog and starting a run both go
 * through clearValues().
 */
#pragma once

#include "PowerTool.h"
#include "SensorChips.h"
#include "TagTempMeasureConfig.h"

#include <QElapsedTimer>
#include <QTimer>
#include <qwt_interval.h>

class MeasurementCurve;
class Ui_TagTempMeasureClass;

/// Reads up to four sensor tags in turn, and plots and lists their temperatures.
class TagTempMeasure : public PowerTool
{
    Q_OBJECT

public:
    TagTempMeasure(ModelData* modelData, QWidget* parent);
    ~TagTempMeasure() override;

private:
    struct TagData
    {
        QString tagId; ///< empty for a free slot
        SensorChips::TagType type = SensorChips::CHIP_AMS_SL900A;
        // Set in the constructor, for a free slot too.
        MeasurementCurve* curve = nullptr;
    };

    ToolSpecificConfig* createPage() override;
    bool checkChoice(QkivReaderInterface& reader, const QStringList& tags) override;
    void takeChoice(QkivReaderInterface& reader, const QStringList& tags) override;
    void prepareDialog() override { clearValues(); }
    void startWork() override;
    void stopWork() override;
    void releaseReader(QkivReaderInterface& reader) override { reader.setAntennaPower(false); }

    void measure();
    void addSample(const TagData& tag, double celsius);
    void clearValues();
    void windowChanged();
    void exportResults();

    std::unique_ptr<Ui_TagTempMeasureClass> m_ui;
    std::array<TagData, TagTempMeasureConfig::SlotCount> m_tags;
    // The slot for the next timeout, from 0 to SlotCount - 1.
    int m_nextSlot = 0;
    // Covers all samples since clearValues(), with their margin.
    QwtInterval m_temperatureAxis;
    QElapsedTimer m_clock;
    // Single-shot; measure() starts it again after each slot.
    QTimer m_measureTimer;
};
