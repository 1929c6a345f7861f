/*
 * Keeps the state of a search: the chosen id lasts from takeChoice() on, while the count, the
 * clock and the curve start anew with each run.
 */
#pragma once

#include "PowerTool.h"
#include "SearchedTagId.h"

#include <QElapsedTimer>
#include <QTimer>

class MeasurementCurve;
class Ui_TagSearchClass;

/// Helps to find one tag by plotting how often it is read.
class TagSearch : public PowerTool
{
    Q_OBJECT

public:
    TagSearch(ModelData* modelData, QWidget* parent);
    ~TagSearch() override;

private:
    ToolSpecificConfig* createPage() override;
    void takeChoice(QkivReaderInterface& reader, const QStringList& tags) override;
    // The dialog opens with an empty curve and the initial axes.
    void prepareDialog() override { resetPlot(); }
    void startWork() override;
    void stopWork() override;

    void cyclicInventory(const QkivGlobal::TagReadEvent& read);
    void examineReadRate();
    void resetPlot();

    std::unique_ptr<Ui_TagSearchClass> m_ui;
    MeasurementCurve* m_curve;
    SearchedTagId m_tagId;
    // Matching reads since the last timeout of m_sampleTimer.
    uint m_readsInSlot = 0;
    // Gives the samples their x value, in ms since the start.
    QElapsedTimer m_clock;
    QTimer m_sampleTimer;
};
