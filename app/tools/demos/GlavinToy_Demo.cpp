#include "GlavinToy_Demo.h"

#include "PlainMessageBox.h"
#include "QkivByteReader.h"
#include "QkivBytes.h"
#include "QkivGen2Tag.h"
#include "QkivKivVornI2CtoUARTbridgeReader.h"
#include "ToyPlot.h"
#include "ui_GlavinToy_Demo.h"

#include <QTime>

using namespace QkivGlobal;
using BridgeReader = QkivKivVornI2CtoUARTbridgeReader;

namespace {

constexpr int AnimationIntervalMs = 10;
constexpr int PlotIntervalMs = 250;
constexpr int DataTimeOutMs = 500;
constexpr uint ExchangePause = 5000;

// In the last byte of a chunk.
constexpr uchar MotorMask = 0xF0;
constexpr uchar MotorRuns = 0xA0;
constexpr uchar ChainMask = 0x0F;
constexpr uchar ChainRuns = 0x05;

constexpr int IdleRow = 1;
constexpr int IdleColumn = 0;

/// The motor's and the chain's counter, of 16 bits each, open the user bank.
constexpr uchar UsageSize = 4;

} // namespace

GlavinToy_Demo::GlavinToy_Demo(ModelData* modelData, QWidget* parent)
    : ToolDialog({"Glavin UART-Bridge Demo", "GlavinToy_Demo", ":/demos/glavinToy/logo",
                  tr("To execute the demo, select the reader with which you want to work and select the tags you want "
                     "to use."),
                  CloseWhenLost, ToolConfig::SINGLE_READER_WITH_TAG},
                 modelData, parent)
    , m_ui(std::make_unique<Ui_GlavinToy_DemoClass>())
    , m_plot(new ToyPlot(this))
{
    setUpForm(*m_ui);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    runControl().setCaptions(tr("Start Live Analysis"), tr("Stop Live Analysis"));
    m_ui->plot->addWidget(m_plot);
    for (int row = 0; row < PictureRows; ++row) {
        for (int column = 0; column < PictureColumns; ++column)
            m_pictures[row][column].load(QString(":/demos/glavinToy/chainSaw_%1_%2").arg(row).arg(column));
    }
    m_dataTimer.setSingleShot(true);

    connect(m_ui->readUsagePushButton, &QPushButton::clicked, this, &GlavinToy_Demo::readUsageData);
    connect(m_ui->clearUsagePushButton, &QPushButton::clicked, this, &GlavinToy_Demo::clearUsageData);
    connect(&m_animationTimer, &QTimer::timeout, this, &GlavinToy_Demo::showAction);
    connect(&m_plotTimer, &QTimer::timeout, m_plot, &ToyPlot::updatePlot);
    connect(&m_dataTimer, &QTimer::timeout, this, [this] { setLiveDataActive(false); });
}

GlavinToy_Demo::~GlavinToy_Demo() = default;

bool GlavinToy_Demo::execTool()
{
    trc(1, "Executing Demo");
    return ToolDialog::execTool();
}

bool GlavinToy_Demo::checkChoice(QkivReaderInterface& reader, const QStringList& tags)
{
    if (!qobject_cast<BridgeReader*>(&reader))
        return refuse("Can not work with selected reader interface!");
    if (reader.tagType() != TAG_GEN2)
        return refuse("No Gen2 reader selected!");
    bool isTagId = false;
    stringToBytes(tags.value(0), &isTagId);
    return (tags.size() == 1 && isTagId) || refuse("No tag selected!");
}

void GlavinToy_Demo::takeChoice(QkivReaderInterface&, const QStringList& tags)
{
    m_tagId = tags.first();
    trc(1, "  TagList:             " + m_tagId);
    readerRun().connectReader(&BridgeReader::dataReceived, this, &GlavinToy_Demo::dataReceived);
    m_plot->resetPlot();
    setLiveDataActive(false);
    m_ui->motorLineEdit->clear();
    m_ui->chainLineEdit->clear();
    infoSetOK("-- Load all data --");
}

void GlavinToy_Demo::startWork()
{
    if (reader<BridgeReader>()->startI2Cexchange(stringToBytes(m_tagId), ExchangePause, ExchangePause) != RES_OK) {
        PlainMessageBox::critical(this, tr("Start Live Analysis"), tr("Could not start I²C exchange."));
        return;
    }
    runControl().begin();
    m_plot->resetPlot();
    m_timeBase.start();
    m_animationTimer.start(AnimationIntervalMs);
    m_plotTimer.start(PlotIntervalMs);
    clearInfo();
    showOK();
}

void GlavinToy_Demo::stopWork()
{
    if (auto* bridge = reader<BridgeReader>())
        bridge->stopI2Cexchange();
    for (QTimer* timer : {&m_animationTimer, &m_plotTimer, &m_dataTimer})
        timer->stop();
    m_plot->updatePlot();
    setLiveDataActive(false);
    runControl().end();
}

void GlavinToy_Demo::dataReceived(const QByteArray& data)
{
    if (data.isEmpty() || !runControl().isRunning())
        return;
    m_motorOn = (data.back() & MotorMask) == MotorRuns;
    m_chainOn = (data.back() & ChainMask) == ChainRuns;
    m_dataTimer.start(DataTimeOutMs);
    setLiveDataActive(true);
    m_plot->addSample(static_cast<double>(m_timeBase.elapsed()), m_motorOn, m_chainOn);
    infoSet(QTime::currentTime().toString("hh:mm:ss.zzz") + " Motor: " + (m_motorOn ? "ON" : "OFF") +
            " Chain: " + (m_chainOn ? "ON" : "OFF"));
}

void GlavinToy_Demo::setLiveDataActive(bool active)
{
    if (!active) {
        m_motorOn = false;
        m_chainOn = false;
        showAction();
    }
    m_ui->bodyLabel->setEnabled(active);
    m_ui->plotWidget->setEnabled(active);
}

void GlavinToy_Demo::showAction()
{
    m_pictureRow = m_motorOn ? (m_pictureRow + 1) % PictureRows : IdleRow;
    // A running chain passes through every column but the idle one.
    m_pictureColumn = m_chainOn ? m_pictureColumn % (PictureColumns - 1) + 1 : IdleColumn;
    m_ui->bodyLabel->setPixmap(m_pictures[m_pictureRow][m_pictureColumn]);
}

void GlavinToy_Demo::readUsageData()
{
    m_ui->motorLineEdit->clear();
    m_ui->chainLineEdit->clear();

    QByteArray data;
    TMIResult result = reader<BridgeReader>()->readFromTag(m_tagId, QkivGen2Tag::BANK_USER, 0,
                                                           QkivGen2Tag::noPassword(), UsageSize, data);
    if (result == TMI_OK && data.size() < UsageSize)
        result = TMI_ERROR;
    if (result != TMI_OK) {
        handleError(result, "Could not read Usage Data");
        return;
    }
    QkivByteReader counters(data);
    for (QLineEdit* edit : {m_ui->motorLineEdit, m_ui->chainLineEdit})
        edit->setText(QString::number(counters.u16()) + " times");
    infoSetOK("Read Usage Data...");
}

void GlavinToy_Demo::clearUsageData()
{
    const TMIResult result = reader<BridgeReader>()->writeToTag(
        m_tagId, QkivGen2Tag::BANK_USER, 0, QkivGen2Tag::noPassword(), QByteArray(UsageSize, '\0'), true);
    if (result != TMI_OK) {
        handleError(result, "Could not clear Usage Data");
        return;
    }
    infoSetOK("Cleared Usage Data...");
    readUsageData();
}
