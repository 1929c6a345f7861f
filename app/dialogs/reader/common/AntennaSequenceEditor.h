#pragma once

#include "QkivReaderInterface.h"

#include <QTimer>

class QAbstractButton;
class QTableWidget;

struct AntennaSequenceInfos
{
    bool on;
    uchar antennaNr;
    quint32 time; ///< ms; 0 while off
};

/// Edits a reader's antenna sequence in a table of three columns: first the ports that take part,
/// in their order, then the others. Each family decides where a port goes when it is switched.
class AntennaSequenceEditor : public QObject
{
    Q_OBJECT

public:
    using Entries = QList<AntennaSequenceInfos>;

    AntennaSequenceEditor(QTableWidget* table, QAbstractButton* upButton, QAbstractButton* downButton,
                          QObject* parent = nullptr);

    /// A failure empties the table.
    bool load(QkivReaderInterface* reader);
    /// Without a successful load there is nothing that may be written.
    bool isLoaded() const { return m_loaded; }
    /// The active ports, as the reader takes them.
    QkivReaderInterface::AntennaSequence sequence() const;

protected:
    /// The user has switched the port in that row: update its entry and move it to its new place.
    virtual void switchAntenna(Entries& entries, int row, bool on) = 0;

    void setTimeOfActiveAntennas(quint32 time);

private:
    void reloadAntennaSequence();
    void insertAntenna(const AntennaSequenceInfos& entry);
    QWidget* createCheckCell(int row, const AntennaSequenceInfos& entry);
    QWidget* createTimeCell(int row, const AntennaSequenceInfos& entry);

    void antennaWasChanged(int row, bool on);
    void antennaTimeChanged(int row, int time);
    void antennaClicked(int row);
    void moveAntenna(int distance);
    bool isActive(int row) const;
    bool showsEntryIn(int row) const;

    QTableWidget* m_table;
    QAbstractButton* m_upButton;
    QAbstractButton* m_downButton;
    Entries m_antennaSequence;
    bool m_loaded = false;
    QTimer m_reloadTimer;
};
