/*
 * Fills the channel table from either the editable set of current channels or a fixed regional
 * plan, and reads back the rows that are still checked. Each refill goes through
 * loadFrequencyProfileTable, which empties the table first, so m_currentFrequencies outlives a
 * change of profile while the check marks do not. The exact kHz value travels in the item's user
 * role; the MHz text is for display alone.
 */
#include "FrequencyTable.h"

#include "CompactTable.h"
#include "Permissions.h"
#include "QkivUnits.h"
#include "ui_CKivVornDialog.h"

#include <QInputDialog>

namespace {

enum Column {
    OnColumn,
    FrequencyColumn,
};

constexpr auto ColumnWidths = {22, 180};
constexpr int CurrentProfile = 0;
constexpr char PromptTitle[] = "Frequency";

// Evenly spaced channels in kHz: {865'700, 600, 4} stands for 865700, 866300, 866900 and 867500.
struct ChannelPlan
{
    uint first;
    uint spacing;
    uint count;
};

/// In the order in which the profile box lists them after "Current".
constexpr ChannelPlan FixedProfiles[] = {
    {865'700, 600, 4},    // ETSI
    {916'300, 1'200, 4},  // ETSI Upper
    {903'000, 1'000, 25}, // FCC - 25 Channel
    {902'750, 500, 50},   // FCC - 50 Channel
    {916'800, 1'200, 4},  // Japan
};

/// What the user may enter, in MHz.
struct Band
{
    const char* region;
    double proposed;
    double minimum;
    double maximum;
    int decimals = 2;
};

// Three decimals let the user enter single kHz; the regional bands keep the default of two, which
// is 10 kHz.
constexpr Band UnlimitedBand{"", 866, 800, 1000, 3};
constexpr Band RegionalBands[] = {
    {"ETSI", 866, 865, 868},
    {"ETSI Upper", 916.3, 915, 921},
    {"FCC", 915, 902, 928},
    {"Japan", 918, 916, 923.4},
};

std::set<uint> channelsOf(const ChannelPlan& plan)
{
    std::set<uint> channels;
    for (uint i = 0; i < plan.count; ++i)
        channels.insert(plan.first + i * plan.spacing);
    return channels;
}

// Empty when the user cancels the choice of region. With the unlimited permission there is no
// question at all.
std::optional<Band> askForBand(QWidget* parent)
{
    if (Permissions::d->readerFrequencyUnlimited())
        return UnlimitedBand;

    QStringList regions;
    for (const Band& band : RegionalBands)
        regions.append(band.region);
    bool accepted = false;
    const QString region =
        QInputDialog::getItem(parent, PromptTitle, "Choose the appropriate regulatory", regions, 0, false, &accepted);
    if (!accepted)
        return std::nullopt;
    // The list was built from RegionalBands in the same order and cannot be edited, so the
    // position of the text is also the index of the band.
    return RegionalBands[regions.indexOf(region)];
}

} // namespace

FrequencyTable::FrequencyTable(Ui_CKivVornDialogClass* ui, QWidget* dialog)
    : m_ui(ui)
    , m_dialog(dialog)
{
    makeCompact(ui->frequencyTableWidget, ColumnWidths);
    connect(ui->freqAddChannelButton, &QPushButton::clicked, this, &FrequencyTable::addFrequencyEntry);
    connect(ui->freqProfileBox, qOverload<int>(&QComboBox::activated), this,
            &FrequencyTable::loadFrequencyProfileTable);
}

void FrequencyTable::showCurrent(const QList<uint>& frequencies)
{
    // The set sorts the channels and drops duplicates.
    m_currentFrequencies = {frequencies.begin(), frequencies.end()};
    m_ui->freqProfileBox->setCurrentIndex(CurrentProfile);
    // Needed because the box emits activated only for a choice by the user, not for
    // setCurrentIndex.
    loadFrequencyProfileTable();
}

QList<uint> FrequencyTable::readFreqeuncyTable() const
{
    const QTableWidget* table = m_ui->frequencyTableWidget;
    QList<uint> frequencies;
    for (int row = 0; row < table->rowCount(); ++row) {
        // The cast relies on insertInFrequencyTable, which puts a QCheckBox into this column of
        // each row.
        if (static_cast<const QCheckBox*>(table->cellWidget(row, OnColumn))->isChecked())
            frequencies.append(table->item(row, FrequencyColumn)->data(Qt::UserRole).toUInt());
    }
    return frequencies;
}

void FrequencyTable::loadFrequencyProfileTable()
{
    const int profile = m_ui->freqProfileBox->currentIndex();
    // A box without a selection gives -1, which counts as "Current" too, so the index profile - 1
    // below is never negative. Profile 1 is FixedProfiles[0].
    const bool isCurrent = profile <= CurrentProfile;
    // New channels go into the current set, so they can be added only while that set is shown.
    m_ui->freqAddChannelButton->setEnabled(isCurrent);
    m_ui->frequencyTableWidget->setRowCount(0);
    for (const uint frequency : isCurrent ? m_currentFrequencies : channelsOf(FixedProfiles[profile - 1]))
        insertInFrequencyTable(frequency);
}

void FrequencyTable::insertInFrequencyTable(uint frequency)
{
    auto* checkBox = new QCheckBox;
    checkBox->setChecked(true);
    auto* item = new QTableWidgetItem(QString::number(QkivGlobal::khzToMhz(frequency)) + " MHz");
    item->setData(Qt::UserRole, frequency);

    QTableWidget* table = m_ui->frequencyTableWidget;
    const int row = table->rowCount();
    table->insertRow(row);
    table->setCellWidget(row, OnColumn, checkBox);
    table->setItem(row, FrequencyColumn, item);
}

void FrequencyTable::addFrequencyEntry()
{
    const std::optional<Band> band = askForBand(m_dialog);
    if (!band)
        return;
    bool accepted = false;
    const double megahertz = QInputDialog::getDouble(m_dialog, PromptTitle, "Insert the new frequency", band->proposed,
                                                     band->minimum, band->maximum, band->decimals, &accepted);
    if (!accepted)
        return;
    // A channel that is already in the set is not added twice.
    m_currentFrequencies.insert(QkivGlobal::mhzToKhz(megahertz));
    loadFrequencyProfileTable();
}
