#pragma once

#include "CachedInputs.h"
#include "ConfigDialog.h"
#include "ReaderPage.h"
#include "RedrawThrottle.h"

class QkivKivVornReader;
struct FrequencyRange;

/// What the RF measurement pages of a passive reader share: the reader, the choice of an antenna,
/// remembered inputs and a log of readings.
class ReaderMeasurementPage : public ReaderPage, public ConfigDialog
{
    Q_OBJECT

public:
    bool init(QkivReaderInterface* reader) final;
    void deinit() final;

protected:
    ReaderMeasurementPage(const QString& name, QTextEdit* infoEdit, QWidget* parent);

    /// Sets the page up for a new reader().
    virtual void prepare() = 0;
    /// Ends whatever is going on. There is no reader() any more.
    virtual void abort() = 0;

    /// May turn null whenever events are processed.
    QkivKivVornReader* reader() const;

    /// These report only a failure. The index counts from 0.
    bool selectAntenna(int index);
    bool checkRange(const FrequencyRange& range);
    void logAntenna(int index);

    /// Readings may come faster than the pane can draw, so their lines are appended in batches.
    void logReading(const QString& line);
    /// Turns the pane red, which lasts if the run holds a StatusAction.
    void logFailedReading(quint32 frequencyKHz);
    void flushReadings() { m_logThrottle.flush(); }
    void logEndOfSweep();

    CachedInputs m_cachedInputs;

private:
    void showReadings();

    QStringList m_pendingLines;
    RedrawThrottle m_logThrottle{[this] { showReadings(); }};
};
