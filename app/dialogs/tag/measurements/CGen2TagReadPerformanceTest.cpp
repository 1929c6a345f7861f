#include "CGen2TagReadPerformanceTest.h"
#include "ui_CGen2TagReadPerformanceTest.h"

#include "MeasurementRun.h"
#include "QkivKivVornReader.h"

namespace {

enum Column {
    NumberColumn,
    ResultColumn,
    TimeColumn,
    DataColumn,
};

constexpr int ColumnWidths[] = {50, 50, 50, 300};

template <typename Number>
QString milliseconds(Number value)
{
    return QString("%1 ms").arg(value);
}

} // namespace

CGen2TagReadPerformanceTest::CGen2TagReadPerformanceTest(QTextEdit* infoEdit, QWidget* parent)
    : TagMeasurementPage(tr("Tag Read Performance Test"), infoEdit, parent)
    , m_ui(std::make_unique<Ui_CGen2TagReadPerformanceTestClass>())
    , m_columnFitter([this] { m_ui->readTestTableView->resizeColumnsToContents(); })
{
    m_ui->setupUi(this);
    m_attenuation.emplace(m_ui->attenuationSlider, m_ui->attenuationLabel, *this);
    setUpRun(m_ui->startFreqSweepButton, m_ui->progressBar,
             {m_ui->exportSweepButton, m_ui->attenuationBox, m_ui->targetBox, m_ui->modeBox});
    connect(m_ui->exportSweepButton, &QPushButton::clicked, this, &CGen2TagReadPerformanceTest::exportResults);
}

CGen2TagReadPerformanceTest::~CGen2TagReadPerformanceTest() = default;

bool CGen2TagReadPerformanceTest::init(QkivReaderInterface* reader, QkivTagInterface* tag)
{
    return TagMeasurementPage::init(qobject_cast<QkivKivVornReader*>(reader), tag);
}

void CGen2TagReadPerformanceTest::deinit()
{
    // The run will have no reader left to switch off.
    if (run().isRunning() && reader())
        reader()->setAntennaPower(false);
    TagMeasurementPage::deinit();
}

QkivKivVornReader* CGen2TagReadPerformanceTest::passiveReader() const
{
    return static_cast<QkivKivVornReader*>(reader());
}

void CGen2TagReadPerformanceTest::prepare()
{
    m_attenuation->load(*reader());
    clearValues();
    m_ui->exportSweepButton->setEnabled(false);
}

void CGen2TagReadPerformanceTest::clearValues()
{
    m_ui->readTestTableView->startOver({"Nr", "Result", "Time", "Data"});
    for (int column = NumberColumn; column <= DataColumn; ++column)
        m_ui->readTestTableView->setColumnWidth(column, ColumnWidths[column]);
    for (QLineEdit* figure : {m_ui->completeTimeLineEdit, m_ui->okCountLineEdit, m_ui->errorCountLineEdit,
                              m_ui->timeSumLineEdit, m_ui->averageTimeLineEdit, m_ui->timePerWordLineEdit}) {
        figure->clear();
    }
}

void CGen2TagReadPerformanceTest::measure()
{
    if (m_attenuation->apply(*reader()) != AttenuationControl::Set)
        return;
    const auto password = m_ui->accessPasswordEdit->passwordOrReport("The password is not valid!");
    if (!password)
        return;

    Test test = testFromInputs(*password);
    const int limit = m_ui->readCountSpinBox->value(); // 0 is none
    run().begin();
    run().expectSteps(limit);
    clearValues();
    clearInfo();
    infoAppend(MeasurementRun::StartingLine);
    test.total.start();

    const bool fieldReady = test.mode == IdBased || reader()->setAntennaPower(true) == QkivGlobal::RES_OK;
    if (prepareHandle(test)) {
        const StatusAction action = beginAction();
        if (!fieldReady)
            infoAppendError("-- Could not switch antenna power on --");
        while (keepRunning() && (limit == 0 || test.reads() < limit)) {
            timeOneRead(test);
            run().advance();
        }
        infoSetOK(MeasurementRun::EndedLine);
    }

    if (reader() && reader()->setAntennaPower(false) != QkivGlobal::RES_OK)
        infoAppendError("-- Could not switch antenna power off --");
    m_columnFitter.flush();
    m_ui->exportSweepButton->setEnabled(true);
    run().end();
}

CGen2TagReadPerformanceTest::Test CGen2TagReadPerformanceTest::testFromInputs(const QByteArray& password) const
{
    Test test;
    test.mode = static_cast<Mode>(m_ui->modeComboBox->currentIndex());
    test.bank = static_cast<QkivGen2Tag::MEMORY_BANK>(m_ui->memBankBox->currentIndex());
    test.wordAddress = static_cast<ushort>(m_ui->wordAddressBox->value());
    test.byteCount = static_cast<uchar>(m_ui->wordCountBox->value() * QkivGen2Tag::WordSize);
    test.password = password;
    return test;
}

bool CGen2TagReadPerformanceTest::prepareHandle(Test& test)
{
    if (test.mode != HandleBasedPower)
        return true;

    QElapsedTimer stopwatch;
    stopwatch.start();
    if (!searchForHandle(test.handle)) {
        infoSetError("-- Could not get handle --");
        return false;
    }
    infoAppend("Got handle after " + milliseconds(stopwatch.elapsed()));
    return true;
}

bool CGen2TagReadPerformanceTest::searchForHandle(QByteArray& handle)
{
    const bool found = passiveReader()->getTagHandle(tag()->tagId(), handle) == QkivGlobal::TMI_OK;
    if (!found)
        infoSetError("-- Could not get Handle of tag --");
    return found;
}

QkivGlobal::TMIResult CGen2TagReadPerformanceTest::readTag(const Test& test, QByteArray& data)
{
    return test.mode == HandleBasedPower
               ? passiveReader()->readFromHandle(test.handle, test.bank, test.wordAddress, test.password,
                                                 test.byteCount, data)
               : tag()->readFromTag(test.bank, test.wordAddress, test.password, test.byteCount, data);
}

void CGen2TagReadPerformanceTest::timeOneRead(Test& test)
{
    QByteArray data;
    QElapsedTimer stopwatch;
    stopwatch.start();
    const QkivGlobal::TMIResult result = readTag(test, data);
    const qint64 timeMs = stopwatch.elapsed();

    // A tag that is out of reach or short of power is what the test measures, not a failure of the test.
    const bool good = result == QkivGlobal::TMI_OK;
    if (!good && result != QkivGlobal::TMI_TAG_NOT_IN_RANGE && result != QkivGlobal::TMI_INSUFFICIENT_POWER)
        handleError(result, "Could not read from tag");

    test.timeSumMs += timeMs;
    ++(good ? test.goodReads : test.failedReads);
    if (!good && test.mode == HandleBasedPower && searchForHandle(test.handle))
        infoAppend("Retrieved handle...");

    addRow(test.reads(), good, timeMs, data.toHex());
    showStatistics(test);
}

void CGen2TagReadPerformanceTest::addRow(int number, bool good, qint64 timeMs, const QString& data)
{
    const QList<QStandardItem*> row = m_ui->readTestTableView->appendRow(
        {QString("#%1").arg(number), good ? "OK" : "ERROR", milliseconds(timeMs), data});
    row[ResultColumn]->setBackground(good ? Qt::green : Qt::red);
    row[DataColumn]->setTextAlignment(Qt::AlignCenter);
    m_columnFitter.request();
}

void CGen2TagReadPerformanceTest::showStatistics(const Test& test)
{
    constexpr double MsPerSecond = 1000;
    const auto timeSumMs = static_cast<double>(test.timeSumMs);
    const double averageMs = timeSumMs / test.reads();
    m_ui->completeTimeLineEdit->setText(milliseconds(test.total.elapsed()));
    m_ui->okCountLineEdit->setText(QString::number(test.goodReads));
    m_ui->errorCountLineEdit->setText(QString::number(test.failedReads));
    m_ui->timeSumLineEdit->setText(milliseconds(timeSumMs));
    m_ui->averageTimeLineEdit->setText(milliseconds(averageMs));
    m_ui->timePerWordLineEdit->setText(QString("%1 bit/s").arg(test.byteCount * CHAR_BIT * (MsPerSecond / averageMs)));
}

void CGen2TagReadPerformanceTest::exportResults()
{
    m_ui->readTestTableView->exportToFile(exportPrefix("ReadTest"));
}
