#include "G2iL_LED_Demo.h"

#include "G2iL_LED_Config.h"
#include "NxpConfigBits.h"
#include "QkivButtonIcons.h"
#include "QkivNXPG2iLTag.h"
#include "ui_G2iL_LED_Demo.h"

namespace {

constexpr int PollIntervalMs = 100;
constexpr QSize MaximumButtonSize(80, 20);

enum Column {
    EpcColumn,
    LedColumn,
    SwitchColumn,
};

QWidget* cellWith(QWidget* content)
{
    auto* cell = new QWidget;
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins({});
    layout->addWidget(content);
    return cell;
}

} // namespace

G2iL_LED_Demo::G2iL_LED_Demo(ModelData* modelData, QWidget* parent)
    : ToolDialog({"G2iL LED Demo", "G2iL_LED_Demo", ":/icons/nxp",
                  tr("To execute the demo, select the reader with which you want to work and select the tags you want "
                     "to use."),
                  StayWhenLost, ToolConfig::SINGLE_READER_WITH_TAGS},
                 modelData, parent)
    , m_ui(std::make_unique<Ui_G2iL_LED_DemoClass>())
{
    setUpForm(*m_ui);
    m_ui->iconLabel->setPixmap(icon());
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_ui->tagTableWidget->setColumnPercentWidth(EpcColumn, 80);
    m_ui->tagTableWidget->setColumnPercentWidth(LedColumn, 10);
    m_ui->tagTableWidget->setColumnPercentWidth(SwitchColumn, 10);
    m_pollTimer.setSingleShot(true);
    m_pollTimer.setInterval(PollIntervalMs);

    connect(m_ui->tagTableWidget, &QTableWidget::cellDoubleClicked, this, &G2iL_LED_Demo::invertTagLed);
    connect(&m_pollTimer, &QTimer::timeout, this, &G2iL_LED_Demo::pollNextTag);
}

G2iL_LED_Demo::~G2iL_LED_Demo() = default;

bool G2iL_LED_Demo::execTool()
{
    trc(1, "Executing Demo");
    return ToolDialog::execTool();
}

ToolSpecificConfig* G2iL_LED_Demo::createPage()
{
    return new G2iL_LED_Config(modelData());
}

bool G2iL_LED_Demo::checkChoice(QkivReaderInterface& reader, const QStringList& tags)
{
    if (reader.tagType() != QkivGlobal::TAG_GEN2)
        return refuse("No Gen2 reader selected!");
    if (!reader.getTagManipulator())
        return refuse("Can not get tag manipulator interface!");
    if (!gen2Of(&reader))
        return refuse("No Gen2 tag manipulator!");
    return !tags.isEmpty() || refuse("No tag selected!");
}

void G2iL_LED_Demo::takeChoice(QkivReaderInterface&, const QStringList& tags)
{
    m_password = page<G2iL_LED_Config>()->passwd();
    m_keepAntennaPower = page<G2iL_LED_Config>()->permamentActiveField();
    trc(1, "  TagList:             " + tags.join(", "));
    trc(1, "  PermanentField:      " + QString::number(m_keepAntennaPower));

    clearTagTable();
    for (const QString& tagId : tags)
        appendTag(tagId);
    infoSetOK("-- Load all data --");
}

void G2iL_LED_Demo::startWork()
{
    runControl().begin();
    if (m_keepAntennaPower)
        reader()->setAntennaPower(true);
    m_currentRow = 0;
    m_pollTimer.start();
}

void G2iL_LED_Demo::stopWork()
{
    m_pollTimer.stop();
    if (m_keepAntennaPower && reader())
        reader()->setAntennaPower(false);
    runControl().end();
}

void G2iL_LED_Demo::clearTagTable()
{
    trc(1, "Clearing Tag Table");
    m_rows.clear();
    m_ui->tagTableWidget->setRowCount(0);
}

void G2iL_LED_Demo::appendTag(const QString& tagId)
{
    QTableWidget* table = m_ui->tagTableWidget;
    const int index = table->rowCount();
    trc(1, QString("Appending Tag %1 at %2").arg(tagId).arg(index));

    Row row{std::make_unique<QkivNXPG2iLTag>(tagId, gen2Of(reader())),
            new QTableWidgetItem(QIcon(":/icons/passiveTag_icon"), tagId), new QLabel, new QPushButton};
    QFont font = row.epcItem->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 1);
    row.epcItem->setFont(font);
    row.led->setAlignment(Qt::AlignCenter);
    row.button->setObjectName("switch " + tagId);
    row.button->setMaximumSize(MaximumButtonSize.expandedTo(row.button->sizeHint()));
    row.setLedOn(false);
    row.setRowEnabled(false);
    connect(row.button, &QPushButton::clicked, this, [this, index] { invertTagLed(index); });

    table->insertRow(index);
    table->setItem(index, EpcColumn, row.epcItem);
    table->setCellWidget(index, LedColumn, cellWith(row.led));
    table->setCellWidget(index, SwitchColumn, cellWith(row.button));
    m_rows.push_back(std::move(row));
}

void G2iL_LED_Demo::pollNextTag()
{
    readConfigWord(m_rows.at(m_currentRow));
    m_currentRow = (m_currentRow + 1) % m_rows.size();
    if (runControl().keepRunning())
        m_pollTimer.start();
}

void G2iL_LED_Demo::readConfigWord(const Row& row)
{
    ushort word = 0;
    const QkivGlobal::TMIResult result = row.tag->nxp_readConfigWord(m_password, word);
    row.setRowEnabled(result == QkivGlobal::TMI_OK);
    if (result != QkivGlobal::TMI_OK) {
        handleError(result, NxpConfig::ReadFailedText);
        return;
    }
    infoSetOK(NxpConfig::okLine(NxpConfig::ReadPrefix, word));
    row.setLedOn(word & NxpConfig::DigitalOutput);
}

void G2iL_LED_Demo::invertTagLed(int row)
{
    const QkivGlobal::TMIResult result = m_rows.at(row).tag->nxp_writeConfigWord(m_password, NxpConfig::DigitalOutput);
    if (result != QkivGlobal::TMI_OK) {
        handleError(result, NxpConfig::WriteFailedText);
        return;
    }
    infoSetOK(NxpConfig::okLine(NxpConfig::SetToPrefix, NxpConfig::DigitalOutput));
    readConfigWord(m_rows.at(row));
}

void G2iL_LED_Demo::Row::setRowEnabled(bool enabled) const
{
    epcItem->setForeground(enabled ? Qt::black : Qt::lightGray);
    led->setEnabled(enabled);
    button->setEnabled(enabled);
}

void G2iL_LED_Demo::Row::setLedOn(bool on) const
{
    led->setPixmap(QPixmap(on ? ":/icons/redLED_on" : ":/icons/redLED_off"));
    button->setText(on ? tr("Clear") : tr("Set"));
    button->setIcon(QIcon(QkivGlobal::getButtonIconResourcePath(on ? "stop" : "start")));
}
