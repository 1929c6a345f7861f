/*
 * Ties a measurement page to its reader and gathers log lines into batches. init() takes hold of
 * the reader, lets the page prepare itself and then restores the inputs; deinit() undoes this.
 * Readings wait in m_pendingLines until the throttle calls showReadings().
 */
#include "ReaderMeasurementPage.h"

#include "FrequencyRange.h"
#include "MeasurementRun.h"
#include "PlainMessageBox.h"
#include "QkivKivVornReader.h"

#include <utility>

ReaderMeasurementPage::ReaderMeasurementPage(const QString& name, QTextEdit* infoEdit, QWidget* parent)
    : ReaderPage(name, {&QkivKivVornReader::staticMetaObject}, parent)
{
    ConfigDialog::setInfoEdit(infoEdit);
}

bool ReaderMeasurementPage::init(QkivReaderInterface* reader)
{
    if (!hold(reader))
        return false;
    // Must come before the cached values are loaded: pages fill their antenna box here, and a
    // remembered index is valid only for a filled box.
    prepare();
    m_cachedInputs.loadValuesFromCache();
    return true;
}

void ReaderMeasurementPage::deinit()
{
    // Released first, so that abort() already finds reader() null.
    release();
    abort();
}

QkivKivVornReader* ReaderMeasurementPage::reader() const
{
    return ReaderPage::reader<QkivKivVornReader>();
}

bool ReaderMeasurementPage::selectAntenna(int index)
{
    // The reader counts antennas from 1, so index 0 selects antenna 1.
    const bool selected = reader()->setWorkingAntenna(index + 1) == QkivGlobal::RES_OK;
    if (!selected)
        infoSetError("-- Could not select " + antennaName(index) + " --");
    return selected;
}

bool ReaderMeasurementPage::checkRange(const FrequencyRange& range)
{
    if (range.isInverted())
        PlainMessageBox::critical(this, "Error", "The start value for the sweep must be lower than the stop value!");
    return !range.isInverted();
}

void ReaderMeasurementPage::logAntenna(int index)
{
    infoAppend("-- Selected " + antennaName(index) + " --");
}

void ReaderMeasurementPage::logReading(const QString& line)
{
    m_pendingLines.append(line);
    m_logThrottle.request();
}

void ReaderMeasurementPage::logFailedReading(quint32 frequencyKHz)
{
    logReading(MeasurementRun::failedReadingLine(frequencyKHz));
    showNOK();
}

void ReaderMeasurementPage::logEndOfSweep()
{
    // Writes out the waiting lines first, so that the closing line ends up below them.
    flushReadings();
    showOK();
    infoAppend(MeasurementRun::EndedLine);
}

void ReaderMeasurementPage::showReadings()
{
    infoAppend(std::exchange(m_pendingLines, {}).join('\n'));
    showOK();
}
