#pragma once

#include "ToolDialog.h"

#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTimer>
#include <qwt_color_map.h>

class Ui_TagMatcherClass;

/// Shows in a grid which tags of an expected set a reader reads, live and round by round.
class TagMatcher : public ToolDialog
{
    Q_OBJECT

public:
    TagMatcher(ModelData* modelData, QWidget* parent);
    ~TagMatcher() override;

private:
    using ReadCounts = QHash<QByteArray, uint>;

    /// What one run has counted, of the expected tags only.
    struct Statistics
    {
        ReadCounts readCounts;
        QVector<ReadCounts> rounds{ReadCounts()}; ///< the last one is in progress
        QMap<quint32, uint> readsByFrequencyKhz;
        QHash<QByteArray, qint64> lastRssiReadMs;
        uint readsInRound = 0;
        uint mostReads = 0;
        quint64 readsInClosedRounds = 0;
    };

    ToolSpecificConfig* createPage() override;
    bool checkChoice(QkivReaderInterface& reader, const QStringList& tags) override;
    void takeChoice(QkivReaderInterface& reader, const QStringList& tags) override;
    void startWork() override;
    void stopWork() override;
    void releaseReader(QkivReaderInterface& reader) override { reader.stopCyclicInventory(); }

    void init();
    void deinit();
    void buildGrid();
    void cyclicInventory(const QkivGlobal::TagReadEvent& read);
    void notification(uchar id);
    void closeRound();
    void showStatistics();
    void showFrequencies();
    void checkOldEntries();
    void frameSliderValueChanged(int round);
    QColor roundColour(const QByteArray& id, uint readsInRound) const;

    std::unique_ptr<Ui_TagMatcherClass> m_ui;
    QByteArray m_mask;
    QStandardItemModel m_grid;
    QStandardItemModel m_frequencies;
    QHash<QByteArray, QStandardItem*> m_cells;
    Statistics m_statistics;
    QwtLinearColorMap m_colours{Qt::darkRed, Qt::darkGreen};
    QElapsedTimer m_clock;
    QTimer m_runTimer;
    QTimer m_ageingTimer;
    ReaderRun m_listening; // from Start to Stop; in between the tree gets the reads
    std::optional<QkivReaderSettingsGuard> m_savedReporting;
};
