/*
 * Connects the sequence editing of the base class to a reader, the status pane and the default
 * time on the tab. begin sets the reader that reading and writing use, and releaseReader ends that
 * use. A successful write starts a timer that loads the sequence again from the reader.
 */
#include "VornAntennaSettings.h"

#include "ui_CKivVornDialog.h"

#include <QInputDialog>

#include <algorithm>
#include <limits>

namespace {

constexpr int ProposedFillTimeMs = 1000;
constexpr quint32 UnsetTime = 0xFFFFFFFF;
constexpr char NotReadLine[] = "-- Could not read Antenna Sequence  --";

} // namespace

VornAntennaSettings::VornAntennaSettings(Ui_CKivVornDialogClass* ui, QWidget* dialog)
    : AntennaSequenceEditor(ui->antennaSequenceTableWidget, ui->antennaSequenceUpButton, ui->antennaSequenceDownButton)
    , m_ui(ui)
    , m_dialog(dialog)
    , m_status(ui->infoEdit)
{
    m_readBackTimer.setSingleShot(true);
    connect(&m_readBackTimer, &QTimer::timeout, this, &VornAntennaSettings::readBack);
    connect(ui->antennaSequenceFillButton, &QPushButton::clicked, this, &VornAntennaSettings::fillAntennaSequence);
}

void VornAntennaSettings::begin(QkivReaderInterface* reader)
{
    m_reader = reader;
    m_ui->antennaTab->setEnabled(reader->antennaCount() > 1);
}

void VornAntennaSettings::releaseReader()
{
    // Otherwise a pending timeout could still call load, with a cleared reader.
    m_readBackTimer.stop();
    m_reader.clear();
}

bool VornAntennaSettings::readAntennaSequence()
{
    if (load(m_reader))
        return true;
    m_status.setError(NotReadLine);
    return false;
}

bool VornAntennaSettings::setAntennaSequence()
{
    if (!m_reader)
        return false;
    if (!isLoaded())
        return true;
    const bool ok = m_status.appendResult(m_reader->setAntennaSequence(sequence()), "OK:  Wrote antenna sequence",
                                          "-- Could not set Antenna Sequence --");
    // Fires once control is back in the event loop. Another write before then restarts the
    // single-shot timer, so the sequence is loaded once.
    if (ok)
        m_readBackTimer.start(0);
    return ok;
}

void VornAntennaSettings::switchAntenna(Entries& entries, int row, bool on)
{
    const quint32 defaultTime = m_ui->antennaSequenceDefaultTimeSpinBox->value();
    const uchar antennaNr = entries.takeAt(row).antennaNr;
    // The entry is already taken out, so the search sees only the others. From 1, 2 on and 3, 4
    // off, switching 4 on gives 1, 2, 4, 3; switching 1 off then gives 2, 4, 1, 3. Without an
    // inactive entry the port goes to the end.
    const auto firstInactive =
        std::find_if(entries.begin(), entries.end(), [](const AntennaSequenceInfos& entry) { return !entry.on; });
    entries.insert(firstInactive, {on, antennaNr, on ? defaultTime : 0});
    if (!on)
        return;
    // Other active ports may have no time yet, either 0 or UnsetTime. They get the default too,
    // while times already set are kept.
    for (AntennaSequenceInfos& entry : entries) {
        if (entry.on && (entry.time == 0 || entry.time == UnsetTime))
            entry.time = defaultTime;
    }
}

// The pane still shows the report of the write, which a failure here must not replace.
void VornAntennaSettings::readBack()
{
    if (!load(m_reader))
        m_status.appendError(NotReadLine);
}

void VornAntennaSettings::fillAntennaSequence()
{
    bool accepted = false;
    // The minimum of 1 keeps out 0, which switchAntenna takes for a missing time.
    const int time = QInputDialog::getInt(m_dialog, "Processing Time",
                                          "Enter processing time for each antenna port (ms):", ProposedFillTimeMs, 1,
                                          std::numeric_limits<int>::max(), 1, &accepted);
    if (accepted)
        setTimeOfActiveAntennas(time);
}
