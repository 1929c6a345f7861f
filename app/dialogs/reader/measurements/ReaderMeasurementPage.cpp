#include "ReaderMeasurementPage.h"

#include "FrequencyRange.h"
#include "MeasurementRun.h"
#include "PlainMessageBox.h"
#include "QkivKivVornReader.h"

#include <QComboBox>

#include <utility>

namespace {

QString antennaName(int index)
{
    return QString("Antenna #%1").arg(index + 1);
}

} // namespace

ReaderMeasurementPage::ReaderMeasurementPage(const QString& name, QTextEdit* infoEdit, QWidget* parent)
    : ReaderTabWidget(name, parent)
{
    ConfigDialog::setInfoEdit(infoEdit);
}

bool ReaderMeasurementPage::init(QkivReaderInterface* reader)
{
    m_reader = qobject_cast<QkivKivVornReader*>(reader);
    if (!m_reader)
        return false;
    prepare();
    m_cachedInputs.loadValuesFromCache();
    return true;
}

void ReaderMeasurementPage::deinit()
{
    m_reader.clear();
    abort();
}

QkivKivVornReader* ReaderMeasurementPage::reader() const
{
    return qobject_cast<QkivKivVornReader*>(m_reader.data());
}

void ReaderMeasurementPage::fillAntennas(QComboBox* box) const
{
    box->clear();
    for (int index = 0; index < m_reader->antennaCount(); ++index)
        box->addItem(antennaName(index));
}

bool ReaderMeasurementPage::selectAntenna(int index)
{
    const bool selected = m_reader->setWorkingAntenna(index + 1) == QkivGlobal::RES_OK;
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
    flushReadings();
    showOK();
    infoAppend(MeasurementRun::EndedLine);
}

void ReaderMeasurementPage::showReadings()
{
    infoAppend(std::exchange(m_pendingLines, {}).join('\n'));
    showOK();
}
