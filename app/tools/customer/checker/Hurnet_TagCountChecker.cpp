/*
 * Counts the distinct tags read during a run and lists them, sorted by visual id. Reads enter
 * through cyclicInventory, which fills the set, the model and the counter until the expected
 * number is reached and then lets the run succeed. stopWork judges the result by the count alone.
 */
#include "Hurnet_TagCountChecker.h"

#include "Cache.h"
#include "LabelColours.h"
#include "StyledItemDelegate.h"
#include "VisualId.h"
#include "ui_Hurnet_TagCountChecker.h"

namespace {

constexpr char TagTypeKey[] = "Tool - HurnetTagCountChecker - TagType";
constexpr char ExpectedCountKey[] = "Tool - HurnetTagCountChecker - ExpectedCount";
constexpr char TimeoutKey[] = "Tool - HurnetTagCountChecker - Timeout";
constexpr int DefaultExpectedCount = 30;
constexpr int DefaultTimeoutSeconds = 60;

constexpr int StopDelayMs = 100;

// Indexes of the model's columns; the header labels and the cells in appendRow follow the same
// order.
enum Column {
    HexIdColumn,
    VisualIdColumn,
};

struct StateLook
{
    const char* text;
    Qt::GlobalColor colour;
};

// In the order of the states.
constexpr StateLook StateLooks[] = {
    {"", Qt::white}, {"SCAN", Qt::yellow}, {"OK", Qt::green}, {"WARN", Qt::darkYellow}, {"ERR", Qt::red},
};

// The proxy sorts these marked-up texts. The opening tags are the same in each cell, so the order
// still follows the ids. The model takes ownership of the item.
QStandardItem* cellWith(const QString& richText)
{
    return new QStandardItem("<pre><font size=\"4\">" + richText + "</font></pre>");
}

} // namespace

Hurnet_TagCountChecker::Hurnet_TagCountChecker(ModelData* modelData, QWidget* parent)
    : CustomerTool("Hurnet Checker", "Hurnet_TagCountChecker", ":/icons/hurnet", modelData, parent)
    , m_ui(std::make_unique<Ui_Hurnet_TagCountCheckerClass>())
{
    setUpCustomerForm(*m_ui);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_model.setHorizontalHeaderLabels({tr("Hex ID"), tr("Visual ID")});
    m_proxyModel.setSourceModel(&m_model);
    m_ui->tagTableView->setModel(&m_proxyModel);
    // The view does not take ownership of a delegate, hence the parent.
    m_ui->tagTableView->setItemDelegate(new StyledItemDelegate(this));

    QHeaderView* header = m_ui->tagTableView->horizontalHeader();
    header->setResizeContentsPrecision(0); // measure only the rows on screen
    header->setSectionResizeMode(HexIdColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(VisualIdColumn, QHeaderView::Stretch);
}

Hurnet_TagCountChecker::~Hurnet_TagCountChecker() = default;

void Hurnet_TagCountChecker::prepareDialog()
{
    resetSearch();
    loadValuesFromCache();
}

// The reads are connected in beginRun before the inventory starts. SCAN must be set after
// resetSearch, which sets IDLE.
void Hurnet_TagCountChecker::startWork()
{
    saveValuesToCache();
    beginRun(m_ui->maxScanTimeSpinBox->value());
    resetSearch();
    setState(SCAN);
    reader()->startCyclicInventory(0);
}

void Hurnet_TagCountChecker::stopWork()
{
    endRun();
    // A timeout or a stop by the user also ends in OK if enough tags were found, and in ERR
    // otherwise.
    setState(isComplete() ? OK : ERR);
}

void Hurnet_TagCountChecker::cyclicInventory(const QkivGlobal::TagReadEvent& tag)
{
    // With 30 expected, the 30th distinct tag completes the search; repeated reads, and new tags
    // arriving during the stop delay, change nothing.
    if (isComplete() || m_tagIds.contains(tag.tagIdBytes))
        return;
    m_tagIds.insert(tag.tagIdBytes);
    infoAppend(tag.tagId);
    m_ui->tagCountLcdNumber->display(m_tagIds.size());

    // The index of the choice is passed on as a VisualId::Format, so both must keep the same
    // order.
    const QString visualId = VisualId::of(tag.tagIdBytes, m_ui->tagTypeComboBox->currentIndex());
    m_model.appendRow({cellWith(tag.tagIdBytes.toHex()), cellWith(visualId.toUpper())});
    infoAppend("\n\n");

    if (isComplete()) {
        infoAppend("Finished");
        succeed(StopDelayMs);
    }
}

bool Hurnet_TagCountChecker::isComplete() const
{
    return m_tagIds.size() >= m_ui->expectedCountSpinBox->value();
}

void Hurnet_TagCountChecker::resetSearch()
{
    setState(IDLE);
    m_tagIds.clear();
    // Removes the rows but keeps the header labels, which clear() would remove too.
    m_model.setRowCount(0);
    // The proxy keeps later rows in this order as well, whatever sorting was set before.
    m_ui->tagTableView->sortByColumn(VisualIdColumn, Qt::AscendingOrder);
    m_ui->firstTagTextEdit->clear();
    m_ui->lastTagTextEdit->clear();
    m_ui->tagCountLcdNumber->display(0);
}

void Hurnet_TagCountChecker::setState(STATE state)
{
    if (state == OK) {
        // Reads through the proxy, so first and last mean the order shown in the table. Without
        // rows the index is invalid and the text empty.
        const auto visualIdAt = [this](int row) { return m_proxyModel.index(row, VisualIdColumn).data().toString(); };
        m_ui->firstTagTextEdit->setHtml(visualIdAt(0));
        m_ui->lastTagTextEdit->setHtml(visualIdAt(m_proxyModel.rowCount() - 1));
    }
    LabelColours::setLabel(m_ui->statusLabel, StateLooks[state].text, StateLooks[state].colour);
}

void Hurnet_TagCountChecker::loadValuesFromCache()
{
    m_ui->tagTypeComboBox->setCurrentIndex(Cache::d.value(TagTypeKey, 0).toInt());
    m_ui->expectedCountSpinBox->setValue(Cache::d.value(ExpectedCountKey, DefaultExpectedCount).toInt());
    m_ui->maxScanTimeSpinBox->setValue(Cache::d.value(TimeoutKey, DefaultTimeoutSeconds).toInt());
}

void Hurnet_TagCountChecker::saveValuesToCache() const
{
    Cache::d.setValue(TagTypeKey, m_ui->tagTypeComboBox->currentIndex());
    Cache::d.setValue(ExpectedCountKey, m_ui->expectedCountSpinBox->value());
    Cache::d.setValue(TimeoutKey, m_ui->maxScanTimeSpinBox->value());
}
