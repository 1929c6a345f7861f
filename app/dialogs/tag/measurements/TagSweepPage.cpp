#include "TagSweepPage.h"

#include "FrequencyRange.h"
#include "PlainMessageBox.h"
#include "QkivSleeper.h"

bool TagSweepPage::init(QkivReaderInterface* reader, QkivTagInterface* tag)
{
    if (!TagMeasurementPage::init(reader, tag))
        return false;
    m_readsConnection =
        connect(reader, &QkivReaderInterface::exclusive_cyclicInventory, this, &TagSweepPage::cyclicInventory);
    return true;
}

void TagSweepPage::deinit()
{
    // The run that waits for these reads will have no reader left to stop.
    if (m_scanning && reader())
        reader()->stopCyclicInventory();
    disconnect(m_readsConnection);
    TagMeasurementPage::deinit();
}

bool TagSweepPage::checkRange(const FrequencyRange& range)
{
    if (range.isInverted()) {
        PlainMessageBox::critical(
            window(), "Error", "The start frequency value for the sweep must be lower than the stop frequency value!");
    }
    return !range.isInverted();
}

bool TagSweepPage::tuneTo(quint32 frequencyKHz)
{
    constexpr uchar InListOrder = 0;
    const bool tuned = infoAppendResult(reader()->setFrequency(InListOrder, {frequencyKHz}),
                                        QString("-- Frequency set to %1kHz --").arg(frequencyKHz),
                                        QString("Could not set frequency to %1kHz").arg(frequencyKHz));
    if (tuned)
        showOK();
    return tuned;
}

bool TagSweepPage::attenuateBy(int steps)
{
    return infoAppendResult(reader()->setAttenuation(steps), attenuationLine(steps),
                            QString("Could not set attenuation to %1steps --").arg(steps));
}

QString TagSweepPage::attenuationLine(int steps)
{
    return QString("-- Attenuation set to %1steps --").arg(steps);
}

int TagSweepPage::countReads(int inventoryMs, int waitMs)
{
    // Reads reach the window in batches. Those that trail the point before must not count for this
    // one, and those that the reader sent before it stopped count for this one.
    if (isBound())
        reader()->deliverArrived();
    m_reads = 0;
    if (!isBound())
        return 0;

    m_scanning = true;
    if (reader()->startCyclicInventory(inventoryMs) != QkivGlobal::RES_OK)
        infoAppendError("Could not start the inventory.");
    QkivSleeper::MSleepAlive(waitMs);
    m_scanning = false;
    if (isBound())
        reader()->stopCyclicInventory();
    if (isBound())
        reader()->deliverArrived();
    return m_reads;
}

void TagSweepPage::cyclicInventory(const QkivGlobal::TagReadEvent& read)
{
    if (isBound() && read.tagId == tag()->tagId())
        ++m_reads;
}
