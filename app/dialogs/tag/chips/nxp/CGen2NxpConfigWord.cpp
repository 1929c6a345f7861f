#include "CGen2NxpConfigWord.h"

#include "LabelColours.h"
#include "NxpChipLayout.h"
#include "NxpConfigBits.h"
#include "ui_CGen2NxpConfigWord.h"

namespace {

constexpr int CellsPerRow = 8;
constexpr ushort FirstCellMask = 0x8000;
constexpr char ChipPlaceholder[] = "%%";
constexpr QColor HeaderColour(255, 170, 0);
constexpr QColor BitNameColour(85, 170, 0);
/// Pixels between a cell's text and its border.
constexpr int CellMargin = 3;

} // namespace

CGen2NxpConfigWord::CGen2NxpConfigWord(const NxpChipLayout& layout, QWidget* parent)
    : ConfigWordDialog(parent)
    , m_ui(std::make_unique<Ui_CGen2NxpConfigWordClass>())
    , m_modelMarker(layout.modelMarker)
{
    setUpForm(*m_ui);
    setWindowTitle(windowTitle().replace(ChipPlaceholder, layout.chip));
    m_ui->label_header->setText(m_ui->label_header->text().replace(ChipPlaceholder, layout.chip));
    m_valueCells = cellLabels("bit%02d");

    QStringList bitNames;
    QStringList groupNames;
    for (const NxpChipLayout::Group& group : layout.groups) {
        for (const QString& bitName : group.bitNames) {
            bitNames << bitName;
            groupNames << group.name;
        }
    }
    showBitNames(bitNames);
    showGroupNames(groupNames);
    fitCells();
}

CGen2NxpConfigWord::~CGen2NxpConfigWord() = default;

QList<QLabel*> CGen2NxpConfigWord::cellLabels(const char* nameFormat) const
{
    QList<QLabel*> labels;
    for (int cell = 0; cell < NxpConfig::BitCount; ++cell)
        labels << findChild<QLabel*>(QString::asprintf(nameFormat, cell));
    return labels;
}

void CGen2NxpConfigWord::showBitNames(const QStringList& bitNames)
{
    const QList<QLabel*> labels = cellLabels("label_bit%d");
    for (int cell = 0; cell < labels.size(); ++cell) {
        LabelColours::setColour(labels[cell], QPalette::Window, BitNameColour);
        if (bitNames[cell] != NxpChipLayout::Reserved)
            labels[cell]->setText(bitNames[cell]);
    }
}

// Neighbours in a row that belong to one group share the header of the first.
void CGen2NxpConfigWord::showGroupNames(const QStringList& groupNames)
{
    const QList<QLabel*> labels = cellLabels("label_header_%d");
    QLabel* header = nullptr;
    for (int cell = 0; cell < labels.size(); ++cell) {
        if (cell % CellsPerRow != 0 && groupNames[cell] == groupNames[cell - 1]) {
            delete labels[cell];
            widenHeader(header);
        } else {
            header = labels[cell];
            LabelColours::setLabel(header, groupNames[cell], HeaderColour);
        }
    }
}

QRect CGen2NxpConfigWord::placeOf(QLabel* header) const
{
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    m_ui->bitGridLayout->getItemPosition(m_ui->bitGridLayout->indexOf(header), &row, &column, &rowSpan, &columnSpan);
    return {column, row, columnSpan, rowSpan};
}

void CGen2NxpConfigWord::widenHeader(QLabel* header)
{
    const QRect place = placeOf(header);
    m_ui->bitGridLayout->removeWidget(header);
    m_ui->bitGridLayout->addWidget(header, place.y(), place.x(), place.height(), place.width() + 1);
}

// All cells get the least size at which no bit name or header is clipped.
void CGen2NxpConfigWord::fitCells()
{
    const QList<QLabel*> labels = cellLabels("label_bit%d");
    for (QLabel* label : labels + cellLabels("label_header_%d")) {
        if (label)
            label->setMargin(CellMargin);
    }
    QSize size = labels.first()->minimumSize();
    for (const QLabel* label : labels)
        size.setWidth(qMax(size.width(), label->minimumSizeHint().width()));
    for (QLabel* header : cellLabels("label_header_%d")) {
        if (header)
            size.setWidth(qMax(size.width(), header->sizeHint().width() / placeOf(header).width() + 1));
    }
    for (const QLabel* label : labels)
        size.setHeight(qMax(size.height(), label->heightForWidth(size.width())));
    for (QLabel* label : labels)
        label->setFixedSize(size);
}

void CGen2NxpConfigWord::clearData()
{
    for (QLabel* cell : qAsConst(m_valueCells))
        LabelColours::setLabel(cell, "X", Qt::white);
}

void CGen2NxpConfigWord::handleWord(ushort word)
{
    infoSetOK("-- Read Control Word - OK --");
    for (int cell = 0; cell < m_valueCells.size(); ++cell)
        m_valueCells[cell]->setText(word & (FirstCellMask >> cell) ? "1" : "0");
}
