#include "TeskAntennaSequence.h"

#include <QInputDialog>

#include <limits>

namespace {

constexpr int ProposedTimeMs = 2000;
constexpr int TimeStepMs = 500;

} // namespace

TeskAntennaSequence::TeskAntennaSequence(QTableWidget* table, QAbstractButton* upButton, QAbstractButton* downButton,
                                         QWidget* dialog)
    : AntennaSequenceEditor(table, upButton, downButton, dialog)
    , m_dialog(dialog)
{
}

void TeskAntennaSequence::switchAntenna(Entries& entries, int row, bool on)
{
    const uchar antennaNr = entries[row].antennaNr;
    const quint32 time = on ? askForTime(antennaNr) : 0;
    entries.removeAt(row);
    if (time > 0)
        entries.prepend({true, antennaNr, time});
    else
        entries.append({false, antennaNr, 0});
}

quint32 TeskAntennaSequence::askForTime(uchar antennaNr) const
{
    bool accepted = false;
    const int time = QInputDialog::getInt(m_dialog, QString("Activate Antenna #%1").arg(antennaNr),
                                          QString("How long should the antenna #%1 be active? (ms)").arg(antennaNr),
                                          ProposedTimeMs, 1, std::numeric_limits<int>::max(), TimeStepMs, &accepted);
    return accepted ? time : 0;
}
