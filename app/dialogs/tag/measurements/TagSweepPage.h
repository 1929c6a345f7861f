#pragma once

#include "TagMeasurementPage.h"

struct FrequencyRange;

/// A page that tunes the reader point by point and listens for its tag. From init to deinit it
/// takes the reader's reads away from the tree.
class TagSweepPage : public TagMeasurementPage
{
    Q_OBJECT

public:
    bool init(QkivReaderInterface* reader, QkivTagInterface* tag) override;
    void deinit() override;

protected:
    using TagMeasurementPage::TagMeasurementPage;

    /// Reports an inverted range.
    bool checkRange(const FrequencyRange& range);

    // These append their line to the pane.
    bool tuneTo(quint32 frequencyKHz);
    bool attenuateBy(int steps);
    static QString attenuationLine(int steps);

    /// Starts an inventory of that duration (0 is endless), stops it after the wait, and returns
    /// how often the page's tag was read: in the reads that the reader sent until it stopped, also
    /// those that had not yet reached the window. Events are processed meanwhile.
    int countReads(int inventoryMs, int waitMs);

private:
    void cyclicInventory(const QkivGlobal::TagReadEvent& read);

    QMetaObject::Connection m_readsConnection;
    bool m_scanning = false;
    int m_reads = 0;
};
