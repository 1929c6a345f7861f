/*
 * Lays out the expected tags as a grid, colours the cells from the reads of a timed inventory and
 * lets a slider replay single rounds afterwards. Each read of a tag in the grid goes through
 * cyclicInventory into m_statistics, and the reader's notifications close rounds and refresh the
 * frequency table. m_cells finds a cell by tag id, but the items belong to m_grid, so buildGrid
 * renews both together. startWork must build the grid and empty the statistics before init starts
 * listening.
 */
#include "TagMatcher.h"

#include "QkivButtonIcons.h"
#include "QkivBytes.h"
#include "QkivCommands.h"
#include "QkivKivVornReader.h"
#include "TagMatcherConfig.h"
#include "ui_TagMatcher.h"

#include <chrono>

using namespace QkivGlobal;

namespace {

constexpr int AgeingMs = 500;
// The slider position before the first round. As an index it finds no round, so the grid then
// shows the run as a whole.
constexpr int NoRound = -1;
constexpr int RssiDisplay = 0;
constexpr double KhzPerMhz = 1000;
const QwtInterval ColourRange(0, 100);

} // namespace

TagMatcher::TagMatcher(ModelData* modelData, QWidget* parent)
    : ToolDialog({"Tag Matcher", "TagMatcher", getButtonIconResourcePath("match"),
                  tr("Select the reader with which you want to work.")},
                 modelData, parent)
    , m_ui(std::make_unique<Ui_TagMatcherClass>())
{
    setUpForm(*m_ui);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    runControl().setInputs({m_ui->settingsGroupBox, m_ui->frameSlider, m_ui->timeSpinBox});
    m_ui->tableView->setModel(&m_grid);
    m_ui->frequencyTableView->setModel(&m_frequencies);
    m_colours.addColorStop(0.5, Qt::yellow);

    m_runTimer.setSingleShot(true);
    m_runTimer.callOnTimeout(&runControl(), &RunControl::requestStop);
    m_ageingTimer.callOnTimeout(this, &TagMatcher::checkOldEntries);
    connect(m_ui->readerSettingsButton, &QPushButton::clicked, this, &TagMatcher::showReaderSettings);
    connect(m_ui->frameSlider, &QSlider::valueChanged, this, &TagMatcher::frameSliderValueChanged);
}

TagMatcher::~TagMatcher() = default;

ToolSpecificConfig* TagMatcher::createPage()
{
    return new TagMatcherConfig(modelData());
}

bool TagMatcher::checkChoice(QkivReaderInterface& reader, const QStringList&)
{
    return checkPassiveGen2(reader);
}

void TagMatcher::takeChoice(QkivReaderInterface& reader, const QStringList&)
{
    m_mask = stringToBytes(page<TagMatcherConfig>()->tagId());
    m_ui->readerIdEdit->setText(reader.name());
    infoSetOK("-- Loaded all data --");
}

void TagMatcher::startWork()
{
    // Moved while the old cells and statistics still match, since its handler recolours the grid
    // from both.
    m_ui->frameSlider->setValue(NoRound);
    buildGrid();
    m_statistics = {};
    showStatistics();
    showFrequencies();

    runControl().begin();
    m_clock.start();
    // Only this display records the read times that ageing compares.
    if (m_ui->displayComboBox->currentIndex() == RssiDisplay)
        m_ageingTimer.start(AgeingMs);
    infoSet("Starting");
    // Listening begins before the inventory does, so that no early read is missed.
    init();
    if (reader()->startCyclicInventory(0) != RES_OK)
        infoAppendError("-- Could not start inventory --");
    m_runTimer.start(std::chrono::seconds(m_ui->timeSpinBox->value()));
}

void TagMatcher::stopWork()
{
    m_runTimer.stop();
    m_ageingTimer.stop();
    // The reader may be gone by now; the timers and the listening are ended all the same.
    if (reader())
        reader()->stopCyclicInventory();
    deinit();
    // The last entry is the round that was still open. With four entries the slider runs from -1
    // to 3.
    m_ui->frameSlider->setRange(NoRound, m_statistics.rounds.size() - 1);
    runControl().end();
}

void TagMatcher::init()
{
    auto* passive = reader<QkivKivVornReader>();
    // What the last run left queued is not of this one.
    passive->deliverArrived();
    m_savedReporting.emplace(passive);
    // Each setting is saved before it is switched on, or the saved value would be the new one.
    // cyclicInventory needs both the RSSI and the frequency.
    m_savedReporting->save(&QkivKivReader::rssiEnabled, &QkivKivReader::setRssiEnabled);
    passive->setRssiEnabled(true);
    m_savedReporting->save(&QkivKivVornReader::readFrequencyEnabled, &QkivKivVornReader::setReadFrequencyEnabled);
    passive->setReadFrequencyEnabled(true);
    passive->activateNotification(Kiv::Notification::Frequency);
    passive->activateNotification(Kiv::Notification::InventoryEnd);

    m_listening.begin(passive);
    m_listening.connectReader(&QkivReaderInterface::notification, this, &TagMatcher::notification);
    m_listening.connectReader(&QkivReaderInterface::exclusive_cyclicInventory, this, &TagMatcher::cyclicInventory);
}

void TagMatcher::deinit()
{
    if (auto* passive = reader<QkivKivVornReader>()) {
        passive->deactivateNotification(Kiv::Notification::Frequency);
        passive->deactivateNotification(Kiv::Notification::InventoryEnd);
    }
    m_savedReporting.reset();
    m_listening.end();
}

void TagMatcher::buildGrid()
{
    // Cleared first, as clearing the grid deletes the items that these pointers refer to.
    m_cells.clear();
    m_grid.clear();
    m_grid.setColumnCount(m_ui->columnsSpinBox->value());
    m_grid.setRowCount(m_ui->rowsSpinBox->value());
    // Counts down each column and wraps after ff: starting at 254 with two rows and two columns,
    // the first column gets fe and ff, the second 00 and 01.
    auto number = uchar(m_ui->idStartSpinBox->value());
    for (int column = 0; column < m_grid.columnCount(); ++column) {
        for (int row = 0; row < m_grid.rowCount(); ++row) {
            const QByteArray lastByte(1, char(number++));
            auto* cell = new QStandardItem(QString(lastByte.toHex()));
            cell->setTextAlignment(Qt::AlignCenter);
            cell->setBackground(Qt::white);
            m_grid.setItem(row, column, cell);
            m_cells.insert(m_mask + lastByte, cell);
        }
    }
}

void TagMatcher::cyclicInventory(const TagReadEvent& read)
{
    const QByteArray& id = read.tagIdBytes;
    // A tag outside the grid has no cell and is not counted anywhere.
    QStandardItem* cell = m_cells.value(id);
    if (!cell)
        return;

    const uint count = ++m_statistics.readCounts[id];
    ++m_statistics.readsInRound;
    // Needs an open round at the end of the list, which is why closeRound appends the next one at
    // once.
    ++m_statistics.rounds.last()[id];
    if (read.hasFrequency)
        ++m_statistics.readsByFrequencyKhz[read.frequency];
    // A first read changes the number of tags found; the mean and the maximum change only when a
    // round closes.
    if (count == 1)
        showStatistics();

    if (m_ui->displayComboBox->currentIndex() != RssiDisplay) {
        cell->setBackground(QColor(m_colours.rgb(ColourRange, count)));
    } else if (read.hasRSSI && !read.rssi.isEmpty()) {
        m_statistics.lastRssiReadMs[id] = m_clock.elapsed();
        // The cast to uchar keeps a byte of 200 from becoming -56 where char is signed.
        cell->setBackground(QColor(m_colours.rgb(ColourRange, uchar(read.rssi.front()))));
    }
}

void TagMatcher::notification(uchar id)
{
    if (id == Kiv::Notification::Frequency)
        showFrequencies();
    else if (id == Kiv::Notification::InventoryEnd)
        closeRound();
}

// Counts reads, not distinct tags. After rounds of 30 and 20 reads the list has three entries, two
// of them closed, so the mean is 50 / 2 = 25 and the maximum 30.
void TagMatcher::closeRound()
{
    const uint reads = m_statistics.readsInRound;
    infoAppend(QString("Inventory Round with %1 tags.").arg(reads));
    m_statistics.readsInClosedRounds += reads;
    m_statistics.mostReads = qMax(m_statistics.mostReads, reads);
    m_statistics.readsInRound = 0;
    m_statistics.rounds.append(ReadCounts());
    showStatistics();
}

void TagMatcher::showStatistics()
{
    const int closedRounds = m_statistics.rounds.size() - 1;
    m_ui->tagCountLabel->setText(
        QString("%1/%2").arg(m_statistics.readCounts.size()).arg(m_grid.rowCount() * m_grid.columnCount()));
    // qMax avoids a division by zero before the first round has closed.
    m_ui->meanInventoryCountLabel->setText(QString::number(m_statistics.readsInClosedRounds / qMax(1, closedRounds)));
    m_ui->maxInventoryCountLabel->setText(QString::number(m_statistics.mostReads));
}

void TagMatcher::showFrequencies()
{
    m_frequencies.clear();
    const auto& reads = m_statistics.readsByFrequencyKhz;
    for (auto entry = reads.begin(); entry != reads.end(); ++entry) {
        // The divisor is a double, so 865700 kHz is shown as 865.7 MHz and not cut to whole MHz.
        m_frequencies.appendRow({new QStandardItem(QString("%1 MHz").arg(entry.key() / KhzPerMhz)),
                                 new QStandardItem(QString::number(entry.value()))});
    }
}

void TagMatcher::checkOldEntries()
{
    const auto& lastReads = m_statistics.lastRssiReadMs;
    for (auto entry = lastReads.begin(); entry != lastReads.end(); ++entry) {
        // Each id here has a cell, since cyclicInventory records none without one and startWork
        // renews both. The check runs every 500 ms, so a cell can turn grey that much late; its
        // next read with an RSSI colours it again.
        if (m_clock.elapsed() - entry.value() > m_ui->timeoutSpinBox->value())
            m_cells.value(entry.key())->setBackground(Qt::darkGray);
    }
}

void TagMatcher::frameSliderValueChanged(int round)
{
    const ReadCounts reads = m_statistics.rounds.value(round);
    // Rounds are shown counting from 1, so index 0 is #1. The size is the number of distinct tags
    // in the round, not of reads.
    m_ui->frameLabel->setText(round == NoRound ? "Off" : QString("#%1 - %2tags").arg(round + 1).arg(reads.size()));
    for (auto cell = m_cells.cbegin(); cell != m_cells.cend(); ++cell)
        cell.value()->setBackground(roundColour(cell.key(), reads.value(cell.key())));
}

// Dark green means read once in the round, yellow more often, light green missed in the round but
// read during the run, and white not read at all. With the slider off every count is 0, so only
// the last two appear.
QColor TagMatcher::roundColour(const QByteArray& id, uint readsInRound) const
{
    if (readsInRound > 0)
        return readsInRound == 1 ? Qt::darkGreen : Qt::yellow;
    return m_statistics.readCounts.contains(id) ? QColor(Qt::green).lighter() : QColor(Qt::white);
}
