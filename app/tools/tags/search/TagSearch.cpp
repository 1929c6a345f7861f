/*
 * Counts the reads of one tag in slots of 200 ms and plots the counts over the time of the run.
 * The reader's inventory leads to cyclicInventory(), which adds matching reads to m_readsInSlot.
 * The sample timer calls examineReadRate(), which turns that count into a point of the curve and
 * sets it back to zero. startWork() clears the plot and starts the clock before the first sample
 * can be taken.
 */
#include "TagSearch.h"

#include "PlotStyle.h"
#include "QkivButtonIcons.h"
#include "SoundManager.h"
#include "TagSearchConfig.h"
#include "ui_TagSearch.h"

using namespace QkivGlobal;

namespace {

constexpr int SlotMs = 200;
constexpr int KeptSamples = 99;
constexpr uint ReadsPerCount = 2;
constexpr double InitialSpanMs = 20000;
constexpr double InitialTopCount = 10;

} // namespace

TagSearch::TagSearch(ModelData* modelData, QWidget* parent)
    : PowerTool(
          {"Tag Search", "TagSearch", getButtonIconResourcePath("search"),
           tr("To search for a tag, select the reader with which you want to search and enter the tag id of the tag.")},
          modelData, parent)
    , m_ui(std::make_unique<Ui_TagSearchClass>())
{
    setUpForm(*m_ui);
    runControl().setInputs({m_ui->attenuationBox});
    m_curve = m_ui->ratePlot->addCurve(tr("Read Count / 200ms Slot"), QPen(Qt::red, 2));
    m_curve->attach(m_ui->ratePlot);
    PlotStyle::addGridAndLegend(m_ui->ratePlot);
    m_ui->ratePlot->setAxisTitle(QwtPlot::yLeft, tr("Read Count"));
    m_ui->ratePlot->setAxisTitle(QwtPlot::xBottom, tr("Time (200ms/Slot)"));
    m_sampleTimer.callOnTimeout(this, &TagSearch::examineReadRate);
}

TagSearch::~TagSearch() = default;

ToolSpecificConfig* TagSearch::createPage()
{
    return new TagSearchConfig(modelData());
}

void TagSearch::takeChoice(QkivReaderInterface& reader, const QStringList& tags)
{
    const QString tagId = page<TagSearchConfig>()->tagId();
    trc(1, "  TagId:               " + tagId);
    m_tagId = SearchedTagId(tagId);
    m_ui->tagIdEdit->setText(tagId);
    readerRun().connectReader(&QkivReaderInterface::exclusive_cyclicInventory, this, &TagSearch::cyclicInventory);

    // clear() drops the selection as well, so the chosen sound is kept by its name while the list
    // is filled again.
    const QString sound = m_ui->soundComboBox->currentText();
    m_ui->soundComboBox->clear();
    m_ui->soundComboBox->addItems(SoundManager::d->playlist());
    m_ui->soundComboBox->setCurrentText(sound);
    PowerTool::takeChoice(reader, tags);
}

void TagSearch::startWork()
{
    runControl().begin();
    resetPlot();
    applyAttenuation();
    m_clock.start();
    m_sampleTimer.start(SlotMs);
    if (reader()->startCyclicInventory(0) != RES_OK)
        infoAppendError("-- Could not start inventory --");
}

void TagSearch::stopWork()
{
    m_sampleTimer.stop();
    // The reader may be gone when a run ends; the timer and the run control must be stopped all
    // the same.
    if (reader())
        reader()->stopCyclicInventory();
    runControl().end();
}

void TagSearch::cyclicInventory(const TagReadEvent& read)
{
    if (!m_tagId.matches(read))
        return;
    if (m_ui->soundBox->isChecked())
        SoundManager::d->playSound(m_ui->soundComboBox->currentIndex());
    ++m_readsInSlot;
}

void TagSearch::examineReadRate()
{
    // The division drops the remainder: five reads in a slot are plotted as 2, a single read as 0.
    const uint count = m_readsInSlot / ReadsPerCount;
    m_readsInSlot = 0;

    MeasurementPlot* plot = m_ui->ratePlot;
    QVector<QPointF> samples = m_curve->points();
    samples.append(QPointF(m_clock.elapsed(), count));
    // The hundredth sample pushes out the oldest. From then on the time axis follows the 99 kept
    // ones, which span 98 slots or about 19.6 s, close to the initial 20 s.
    if (samples.size() > KeptSamples) {
        samples.removeFirst();
        plot->setAxisScale(QwtPlot::xBottom, samples.first().x(), samples.last().x());
    }
    m_curve->setPoints(samples);
    // The top only grows here: a count of 14 raises it from 10 to 14, and a later count of 3
    // leaves it at 14.
    plot->setAxisScale(QwtPlot::yLeft, 0, qMax<double>(count, plot->axisInterval(QwtPlot::yLeft).maxValue()));
    plot->replot();
}

void TagSearch::resetPlot()
{
    m_readsInSlot = 0;
    m_curve->clear();
    m_ui->ratePlot->setAxisScale(QwtPlot::xBottom, 0, InitialSpanMs);
    m_ui->ratePlot->setAxisScale(QwtPlot::yLeft, 0, InitialTopCount);
    m_ui->ratePlot->replot();
}
