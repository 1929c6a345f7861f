#pragma once

#include "AntennaSequenceEditor.h"

/// The antenna table of an active reader. A port that is switched on is asked for its time and
/// comes first; one that is switched off goes last.
class TeskAntennaSequence : public AntennaSequenceEditor
{
    Q_OBJECT

public:
    TeskAntennaSequence(QTableWidget* table, QAbstractButton* upButton, QAbstractButton* downButton, QWidget* dialog);

protected:
    void switchAntenna(Entries& entries, int row, bool on) override;

private:
    /// 0 when the user cancels.
    quint32 askForTime(uchar antennaNr) const;

    QWidget* m_dialog;
};
