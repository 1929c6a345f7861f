#pragma once

#include "AntennaSequenceEditor.h"
#include "StatusLines.h"

#include <QPointer>

class Ui_CKivVornDialogClass;

/// Runs the "Antenna" tab of the passive reader's settings dialog. A port that is switched on
/// becomes the last active one, with the default time; one that is switched off, the first inactive.
class VornAntennaSettings : public AntennaSequenceEditor
{
    Q_OBJECT

public:
    VornAntennaSettings(Ui_CKivVornDialogClass* ui, QWidget* dialog);

    void begin(QkivReaderInterface* reader);
    /// Also drops a read-back that is still due.
    void releaseReader();

    bool readAntennaSequence();
    /// A sequence that could not be read is left alone, which is no failure.
    bool setAntennaSequence();

protected:
    void switchAntenna(Entries& entries, int row, bool on) override;

private:
    void readBack();
    void fillAntennaSequence();

    Ui_CKivVornDialogClass* m_ui;
    QWidget* m_dialog;
    StatusLines m_status;
    QPointer<QkivReaderInterface> m_reader;
    QTimer m_readBackTimer;
};
