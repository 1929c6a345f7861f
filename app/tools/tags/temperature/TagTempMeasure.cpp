/*
 * Measures the slots in turn, driven by a single-shot timer. measure() reads one slot and then
 * starts the timer again, so that a slow tag delays the next reading and timeouts do not pile up.
 * Before that, takeChoice() has copied the ids and types from the settings page into m_tags, where
 * the slot number also stands for the curve and its colour. addSample() puts a value into the
 * curve and the table with the same time. stopWork() stops the timer and so ends the chain.
 */
#include "TagTempMeasure.h"

#include "PlotStyle.h"
#include "QkivButtonIcons.h"
#include "ui_TagTempMeasure.h"

#include <qwt_symbol.h>

namespace {

constexpr int SlotCount = TagTempMeasureConfig::SlotCount;
constexpr double MarginCelsius = 5;
constexpr double InitialTopCelsius = 20;
constexpr qint64 MsPerSecond = 1000;

} // namespace

TagTempMeasure::TagTempMeasure(ModelData* modelData, QWidget* parent)
    : PowerTool({"Tag Temperature Measurement", "TagTempMeasure", QkivGlobal::getButtonIconResourcePath("spectrum"),
                 tr("To execute the temperature measurement, select the reader with which you want to search and enter "
                    "the tag ids and types of the tags you want to use.")},
                modelData, parent)
    , m_ui(std::make_unique<Ui_TagTempMeasureClass>())
{
    setUpForm(*m_ui);
    runControl().setInputs({m_ui->attenuationBox});
    for (int slot = 0; slot < SlotCount; ++slot) {
        const QColor colour = TagTempMeasureConfig::SlotColours[slot];
        m_tags[slot].curve = m_ui->plot->addCurve({}, QPen(colour, 2));
        // The curve takes ownership of its symbol, so each slot needs a new one.
        m_tags[slot].curve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, colour, QPen(colour), QSize(4, 4)));
    }
    PlotStyle::addGridAndLegend(m_ui->plot);
    m_ui->plot->setAxisTitle(QwtPlot::yLeft, tr("Temperature (°C)"));
    m_ui->plot->setAxisTitle(QwtPlot::xBottom, tr("Time (ms)"));
    m_ui->plot->setAxisScale(QwtPlot::yLeft, 0, InitialTopCelsius);
    windowChanged();

    m_measureTimer.setSingleShot(true);
    m_measureTimer.callOnTimeout(this, &TagTempMeasure::measure);
    connect(m_ui->exportButton, &QPushButton::clicked, this, &TagTempMeasure::exportResults);
    connect(m_ui->windowSpinBox, qOverload<int>(&QSpinBox::valueChanged), this, &TagTempMeasure::windowChanged);
}

TagTempMeasure::~TagTempMeasure() = default;

ToolSpecificConfig* TagTempMeasure::createPage()
{
    return new TagTempMeasureConfig(modelData(), {"AMS SL900A", "EM 4325", "FS ANDY100"});
}

bool TagTempMeasure::checkChoice(QkivReaderInterface& reader, const QStringList&)
{
    // measure() passes the result of gen2Of() on without looking at it, so a reader that has none
    // must be refused here.
    if (!gen2Of(&reader))
        return refuse("Wrong reader selected! Reader type is not supported for this tool!");
    return page<TagTempMeasureConfig>()->hasTags() || refuse("Not tag specified!");
}

void TagTempMeasure::takeChoice(QkivReaderInterface& reader, const QStringList& tags)
{
    const auto* settings = page<TagTempMeasureConfig>();
    for (int slot = 0; slot < SlotCount; ++slot) {
        TagData& tag = m_tags[slot];
        tag.tagId = settings->tagId(slot);
        tag.type = SensorChips::TagType(settings->tagType(slot));
        tag.curve->setTitle(SensorChips::prefix(tag.type) + " " + tag.tagId);
        // Attaching to null takes the curve of a free slot out of the plot.
        tag.curve->attach(tag.tagId.isEmpty() ? nullptr : m_ui->plot);
        trc(1, "   TagID:              " + tag.tagId + " - " + QString::number(tag.type));
    }
    m_ui->plot->requestReplot();
    PowerTool::takeChoice(reader, tags);
}

void TagTempMeasure::startWork()
{
    clearValues();
    applyAttenuation();
    m_nextSlot = 0;
    // windowChanged() reads the clock while a run is on, so the clock starts before begin().
    m_clock.start();
    runControl().begin();
    m_measureTimer.start(m_ui->timeoutSpinBox->value());
    reader()->setAntennaPower(true);
}

void TagTempMeasure::stopWork()
{
    m_measureTimer.stop();
    if (reader())
        reader()->setAntennaPower(false);
    runControl().end();
}

void TagTempMeasure::measure()
{
    const int slot = m_nextSlot;
    m_nextSlot = (slot + 1) % SlotCount;
    const TagData& tag = m_tags[slot];
    if (tag.tagId.isEmpty()) {
        // A free slot costs no pause, but still goes through the event loop. With only slot 2
        // taken, slots 3, 0 and 1 are passed over between two readings. This relies on hasTags():
        // with no slot taken, the timer would fire without a pause.
        m_measureTimer.start(0);
        return;
    }

    const SensorChips::Reading reading = SensorChips::read(tag.type, tag.tagId, gen2Of(reader()));
    // A tag that answers without a value yet gives neither a sample nor a message; it is asked
    // again on its next turn.
    if (!reading.answered) {
        infoAppendError(QString("[%1 - %2] %3: Could not get data from tag ... ")
                            .arg(slot)
                            .arg(m_clock.elapsed())
                            .arg(SensorChips::prefix(tag.type)));
    } else if (reading.celsius) {
        addSample(tag, *reading.celsius);
    }
    m_measureTimer.start(m_ui->timeoutSpinBox->value());
}

void TagTempMeasure::addSample(const TagData& tag, double celsius)
{
    const qint64 ms = m_clock.elapsed();
    tag.curve->append(ms, celsius);
    // The union can only widen the axis. From 0 to 20, a sample of 18 °C asks for 13 to 23 and
    // makes it 0 to 23; a later one of 10 °C changes nothing.
    m_temperatureAxis |= QwtInterval(celsius - MarginCelsius, celsius + MarginCelsius);
    m_ui->plot->setAxisScale(QwtPlot::yLeft, m_temperatureAxis.minValue(), m_temperatureAxis.maxValue());
    windowChanged();
    m_ui->tableView->appendRow(
        {QString::number(ms), tag.tagId, SensorChips::prefix(tag.type), QString::number(celsius)});
    if (tag.curve->points().size() == 1) // a tag's later rows are about as wide
        m_ui->tableView->resizeColumnsToContents();
}

void TagTempMeasure::clearValues()
{
    for (const TagData& tag : m_tags)
        tag.curve->clear();
    // The interval must go back together with the axis, or the first sample would bring back the
    // range of the last run.
    m_temperatureAxis.setInterval(0, InitialTopCelsius);
    m_ui->plot->setAxisScale(QwtPlot::yLeft, 0, InitialTopCelsius);
    windowChanged();
    m_ui->tableView->startOver({tr("Time (ms)"), tr("TagId"), tr("Type"), tr("Temperature (°C)")});
}

void TagTempMeasure::windowChanged()
{
    const qint64 windowMs = m_ui->windowSpinBox->value() * MsPerSecond;
    // With a window of 60 s, the axis shows 0 to 60000 ms at 45 s, and 15000 to 75000 ms at 75 s.
    // Without a run it shows the first window.
    const qint64 endMs = runControl().isRunning() ? qMax(windowMs, m_clock.elapsed()) : windowMs;
    m_ui->plot->setAxisScale(QwtPlot::xBottom, endMs - windowMs, endMs);
    m_ui->plot->requestReplot();
}

void TagTempMeasure::exportResults()
{
    const QString namePrefix = "TagTempMeasure_" + reader()->readerId() + "_Results_";
    // The tab in view decides whether the plot or the table is exported.
    if (m_ui->tabWidget->currentWidget() == m_ui->plotTab)
        m_ui->plot->exportToFile(namePrefix);
    else
        m_ui->tableView->exportToFile(namePrefix);
}
