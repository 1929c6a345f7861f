#include "AntennaSequenceEditor.h"

#include "CompactTable.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>
#include <limits>

namespace {

enum Column {
    OnColumn,
    AntennaColumn,
    TimeColumn,
};

constexpr auto ColumnWidths = {25, 125, 120};
constexpr int LongestTime = std::numeric_limits<int>::max();

QWidget* createCell(QWidget* control, Qt::Alignment alignment)
{
    auto* cell = new QWidget;
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins({});
    layout->addWidget(control, 0, alignment);
    return cell;
}

} // namespace

AntennaSequenceEditor::AntennaSequenceEditor(QTableWidget* table, QAbstractButton* upButton,
                                             QAbstractButton* downButton, QObject* parent)
    : QObject(parent)
    , m_table(table)
    , m_upButton(upButton)
    , m_downButton(downButton)
{
    makeCompact(table, ColumnWidths);

    m_reloadTimer.setSingleShot(true);
    connect(&m_reloadTimer, &QTimer::timeout, this, &AntennaSequenceEditor::reloadAntennaSequence);
    connect(table, &QTableWidget::cellClicked, this, &AntennaSequenceEditor::antennaClicked);
    connect(upButton, &QAbstractButton::clicked, this, [this] { moveAntenna(-1); });
    connect(downButton, &QAbstractButton::clicked, this, [this] { moveAntenna(+1); });
}

bool AntennaSequenceEditor::load(QkivReaderInterface* reader)
{
    m_antennaSequence.clear();
    QkivReaderInterface::AntennaSequence active;
    m_loaded = reader && reader->getAntennaSequence(active) == QkivGlobal::RES_OK;
    if (m_loaded) {
        for (const auto& [antenna, time] : qAsConst(active))
            m_antennaSequence.append({true, antenna, time});
        for (int antenna = 1; antenna <= reader->antennaCount(); ++antenna) {
            const auto isThisAntenna = [antenna](const auto& pair) { return pair.first == antenna; };
            if (std::none_of(active.cbegin(), active.cend(), isThisAntenna))
                m_antennaSequence.append({false, static_cast<uchar>(antenna), 0});
        }
    }
    reloadAntennaSequence();
    return m_loaded;
}

QkivReaderInterface::AntennaSequence AntennaSequenceEditor::sequence() const
{
    QkivReaderInterface::AntennaSequence active;
    for (const AntennaSequenceInfos& entry : m_antennaSequence) {
        if (entry.on)
            active.append({entry.antennaNr, entry.time});
    }
    return active;
}

void AntennaSequenceEditor::setTimeOfActiveAntennas(quint32 time)
{
    for (AntennaSequenceInfos& entry : m_antennaSequence) {
        if (entry.on)
            entry.time = time;
    }
    reloadAntennaSequence();
}

void AntennaSequenceEditor::reloadAntennaSequence()
{
    m_reloadTimer.stop();
    m_table->setRowCount(0);
    for (const AntennaSequenceInfos& entry : qAsConst(m_antennaSequence))
        insertAntenna(entry);
    m_upButton->setEnabled(false);
    m_downButton->setEnabled(false);
}

void AntennaSequenceEditor::insertAntenna(const AntennaSequenceInfos& entry)
{
    auto* item = new QTableWidgetItem(QString("Antenna #%1").arg(entry.antennaNr));
    item->setTextAlignment(Qt::AlignCenter);
    if (!entry.on)
        item->setBackground(Qt::lightGray);

    const int row = m_table->rowCount();
    m_table->insertRow(row);
    m_table->setCellWidget(row, OnColumn, createCheckCell(row, entry));
    m_table->setItem(row, AntennaColumn, item);
    m_table->setCellWidget(row, TimeColumn, createTimeCell(row, entry));
}

QWidget* AntennaSequenceEditor::createCheckCell(int row, const AntennaSequenceInfos& entry)
{
    auto* checkBox = new QCheckBox;
    checkBox->setObjectName(QString("antenna%1CheckBox").arg(entry.antennaNr));
    checkBox->setChecked(entry.on);
    connect(checkBox, &QCheckBox::toggled, this, [this, row](bool on) { antennaWasChanged(row, on); });

    QWidget* cell = createCell(checkBox, Qt::AlignHCenter);
    if (!entry.on) {
        QPalette palette = cell->palette();
        // A box that took on the cell's grey could hardly be seen.
        palette.setBrush(QPalette::Base, Qt::white);
        checkBox->setPalette(palette);
        palette.setBrush(QPalette::Base, Qt::lightGray);
        cell->setPalette(palette);
        cell->setAutoFillBackground(true);
    }
    return cell;
}

QWidget* AntennaSequenceEditor::createTimeCell(int row, const AntennaSequenceInfos& entry)
{
    auto* spinBox = new QSpinBox;
    spinBox->setObjectName(QString("antenna%1TimeSpinBox").arg(entry.antennaNr));
    spinBox->setRange(0, LongestTime);
    spinBox->setSuffix("ms");
    spinBox->setValue(static_cast<int>(std::min<quint32>(entry.time, LongestTime)));
    connect(spinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            [this, row](int time) { antennaTimeChanged(row, time); });

    QWidget* cell = createCell(spinBox, {});
    cell->setEnabled(entry.on);
    return cell;
}

void AntennaSequenceEditor::antennaWasChanged(int row, bool on)
{
    if (!showsEntryIn(row))
        return;
    switchAntenna(m_antennaSequence, row, on);
    // The rebuild removes the check box whose signal is still being delivered.
    m_reloadTimer.start(0);
}

void AntennaSequenceEditor::antennaTimeChanged(int row, int time)
{
    if (showsEntryIn(row))
        m_antennaSequence[row].time = time;
}

void AntennaSequenceEditor::antennaClicked(int row)
{
    m_upButton->setEnabled(isActive(row) && isActive(row - 1));
    m_downButton->setEnabled(isActive(row) && isActive(row + 1));
}

void AntennaSequenceEditor::moveAntenna(int distance)
{
    const int row = m_table->currentRow();
    const int target = row + distance;
    if (!isActive(row) || !isActive(target))
        return;
    m_antennaSequence.move(row, target);
    reloadAntennaSequence();
    m_table->setCurrentCell(target, AntennaColumn);
    m_table->setFocus();
    antennaClicked(target);
}

bool AntennaSequenceEditor::isActive(int row) const
{
    return showsEntryIn(row) && m_antennaSequence[row].on;
}

// While a rebuild is due, the rows are not in the order of the entries.
bool AntennaSequenceEditor::showsEntryIn(int row) const
{
    return !m_reloadTimer.isActive() && row >= 0 && row < m_antennaSequence.size();
}
