#pragma once

#include <QObject>

#include <set>

class Ui_CKivVornDialogClass;

/// The channel list of the "Frequency" tab: the reader's own channels or a regional profile, each
/// channel with a check box. All frequencies are in kHz.
class FrequencyTable : public QObject
{
    Q_OBJECT

public:
    FrequencyTable(Ui_CKivVornDialogClass* ui, QWidget* dialog);

    /// Makes these the "Current" profile and shows it.
    void showCurrent(const QList<uint>& frequencies);
    /// The checked channels, ascending.
    QList<uint> readFreqeuncyTable() const;

private:
    void loadFrequencyProfileTable();
    void insertInFrequencyTable(uint frequency);
    void addFrequencyEntry();

    Ui_CKivVornDialogClass* m_ui;
    QWidget* m_dialog;
    std::set<uint> m_currentFrequencies;
};
