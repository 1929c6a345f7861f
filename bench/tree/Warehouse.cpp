#include "Warehouse.h"

#include "Orvane.h"
#include "QkivReaderManager.h"
#include "ReaderEntry.h"
#include "RootItem.h"
#include "TagTreeControl.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace {

constexpr int ProbeIntervalMs = 5;
constexpr int DrainTimeoutMs = 30'000;
constexpr double NanosecondsPerMs = 1e6;

const QString scenario = R"({"readers": [{
    "label": "dock", "antennas": 2, "parameters": {"0x0002": "01", "0x0005": "01"},
    "frequencies": [865700, 866300, 866900, 867500], "randomHopping": true,
    "tags": [{"id": "30-74-25-7B-F7-19-4E-40-00-10-00-00", "count": %1, "antennas": [1]},
             {"id": "30-74-25-7B-F7-19-4E-40-00-20-00-00", "count": %1, "antennas": [2]}]}]})";

RootItem* rootOf(const Orvane& window)
{
    return window.findChild<TagTreeControl*>()->rootItem();
}

} // namespace

Warehouse::Warehouse(Orvane& window, int tagCount)
    : m_window(window)
{
    if (!m_scenario.open() || m_scenario.write(scenario.arg(tagCount / 2).toUtf8()) < 0 || !m_scenario.flush())
        qFatal("Cannot write the scenario");
    m_simulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_simulator.start(QCoreApplication::applicationDirPath() + "/vesmira-sim", {m_scenario.fileName()});

    const QString address = answerUpTo("ready").first().section(' ', -1);
    if (window.findChild<QkivReaderManager*>()->addTcpReader(address) != QkivReaderManager::ADD_OK)
        qFatal("The simulated reader did not attach");
    m_row = qobject_cast<ReaderEntry*>(rootOf(window)->child(0));
    window.findChild<QAbstractButton*>("infiniteBox")->setChecked(true);
}

Warehouse::~Warehouse()
{
    rootOf(m_window)->removeReader(m_row->readerId());
    delete m_row;
    m_simulator.terminate();
    m_simulator.waitForFinished();
}

void Warehouse::start(int readsPerSecond)
{
    command(QString("set readsPerSecond=%1").arg(readsPerSecond));
    m_sentBeforeScan = readsSent();
    m_window.findChild<QAbstractButton*>("startButton")->click();
}

qint64 Warehouse::stop()
{
    m_window.findChild<QAbstractButton*>("startButton")->click();
    const qint64 sent = readsSent() - m_sentBeforeScan;
    runEventLoop(DrainTimeoutMs, [&] { return readsCounted() >= sent; });
    return sent - readsCounted();
}

qint64 Warehouse::readsCounted() const
{
    return m_row->data(TreeItem::ReadCountColumn, Qt::DisplayRole).toLongLong();
}

int Warehouse::tagsShown() const
{
    return m_row->tagCount();
}

QStringList Warehouse::answerUpTo(const QString& lastLine)
{
    QStringList lines;
    while (!lines.endsWith(lastLine)) {
        if (m_simulator.canReadLine())
            lines << QString::fromUtf8(m_simulator.readLine()).trimmed();
        else if (!m_simulator.waitForReadyRead())
            qFatal("The simulator stopped after \"%s\"", qUtf8Printable(lines.join('\n')));
    }
    return lines;
}

QStringList Warehouse::command(const QString& line)
{
    m_simulator.write("dock " + line.toUtf8() + '\n');
    return answerUpTo("ok");
}

qint64 Warehouse::readsSent()
{
    return command("state").filter("readsSent").first().section(' ', -1).toLongLong();
}

std::vector<double> runEventLoop(int ms, const std::function<bool()>& done)
{
    std::vector<double> delays;
    QEventLoop loop;
    QElapsedTimer clock;
    double previousMs = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.callOnTimeout([&] {
        const double nowMs = double(clock.nsecsElapsed()) / NanosecondsPerMs;
        delays.push_back(qMax(0.0, nowMs - std::exchange(previousMs, nowMs) - ProbeIntervalMs));
        if (nowMs >= ms || done())
            loop.quit();
    });
    clock.start();
    probe.start(ProbeIntervalMs);
    loop.exec();
    return delays;
}
