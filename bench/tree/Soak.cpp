// Scans for ten minutes, or as many seconds as the argument says, while tags come and go and
// readers restart and return in turn.

#include "DeviceLink.h"
#include "Figures.h"
#include "Gauges.h"
#include "Orvane.h"
#include "QkivReaderManager.h"
#include "RootItem.h"
#include "SimulatorProcess.h"
#include "TagTreeControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>

namespace {

constexpr int DefaultSeconds = 600;
constexpr int ScanMs = 8'000;
constexpr int AbsenceMs = 2'000;
constexpr int DrainTimeoutMs = 5'000;

const QStringList labels{"dock", "gate", "yard"};
// Not the serial one: the kernel discards what is on its way when a terminal hangs up.
const QStringList droppingLabels{"dock", "yard"};
// The tags stay away for longer than their rows live, so that rows are deleted and made all the time.
const QString scenario = R"({"readers": [
    {"label": "dock", "serial": 1, "antennas": 2, "readsPerSecond": 2000, "parameters": {"0x0002": "01", "0x0005": "01"},
     "tags": [{"id": "30-74-25-7B-F7-19-4E-40-00-10-00-00", "count": 1000, "presentMs": 5000, "absentMs": 20000}]},
    {"label": "gate", "serial": 2, "link": "serial", "readsPerSecond": 300,
     "tags": [{"id": "30-74-25-7B-F7-19-4E-40-00-20-00-00", "count": 200, "presentMs": 3000, "absentMs": 18000}]},
    {"label": "yard", "serial": 3, "family": "active", "readsPerSecond": 100,
     "tags": [{"id": "00-00-10-00", "count": 50, "presentMs": 10000, "absentMs": 20000}]}]})";

// Keeps one window and one simulator through all rounds, so that whatever the program fails to
// release adds up. The lost reads and the number of rounds carry over from one scanFor call to the
// next.
class Soak
{
public:
    Soak()
    {
        m_window.init({});
        m_window.show();
        for (const QString& label : labels)
            attach(label);
        m_window.findChild<QAbstractButton*>("infiniteBox")->setChecked(true);
    }

    // Each round scans, restarts one reader, ends the scan, compares the reads sent with those
    // counted and attaches the reader again. The time is checked only between rounds, which take
    // at least ten seconds, so the last one may overrun.
    void scanFor(qint64 ms)
    {
        QElapsedTimer clock;
        for (clock.start(); !clock.hasExpired(ms); ++m_drops) {
            // Rounds 0, 1 and 2 restart dock, yard and dock again.
            const QString& label = droppingLabels[m_drops % droppingLabels.size()];
            // The simulator's counts are running totals, so a round needs its own starting value,
            // taken before the scan begins.
            const qint64 sentBefore = readsSent();
            pressScanButton();
            runEventLoop(ScanMs);
            // The reader goes away in the middle of the scan, and the others go on reading for
            // AbsenceMs.
            m_simulator.command(label, "reboot");
            runEventLoop(AbsenceMs);
            pressScanButton();

            // Taken after the scan button is pressed again, so that the total is not still growing
            // with the scan.
            const qint64 sent = readsSent() - sentBefore;
            // Reads still on their way get up to five seconds to reach the tree. What is missing
            // after that counts as lost: 16000 sent and 15990 counted add 10.
            runEventLoop(DrainTimeoutMs, [&] { return readsCounted() >= sent; });
            m_readsLost += sent - readsCounted();
            // Comes after the count, and makes all three readers present for the next round.
            attach(label);
        }
    }

    qint64 readsSent()
    {
        qint64 sent = 0;
        for (const QString& label : labels)
            sent += m_simulator.readsSent(label);
        return sent;
    }

    qint64 readsLost() const { return m_readsLost; }

private:
    /// In the latest scan.
    qint64 readsCounted() const
    {
        // Sums the read counts in the rows directly below the root.
        const RootItem* root = m_window.findChild<TagTreeControl*>()->rootItem();
        qint64 counted = 0;
        for (int row = 0; row < root->childCount(); ++row)
            counted += root->child(row)->data(TreeItem::ReadCountColumn, Qt::DisplayRole).toLongLong();
        return counted;
    }

    void attach(const QString& label)
    {
        const QString address = m_simulator.address(label);
        if (m_window.findChild<QkivReaderManager*>()->addReader(Sim::deviceTypeOf(address), address) !=
            QkivReaderManager::ADD_OK)
            qFatal("The reader \"%s\" did not attach", qUtf8Printable(label));
    }

    void pressScanButton() { m_window.findChild<QAbstractButton*>("startButton")->click(); }

    // Declared before the window, so that it is ready before the window exists and is destroyed
    // after it.
    SimulatorProcess m_simulator{scenario};
    Orvane m_window;
    int m_drops = 0;
    qint64 m_readsLost = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication::setStyle("fusion");
    const QApplication application(argc, argv);
    // Half the time in milliseconds: 600 s give two halves of 300000 ms.
    const qint64 halfMs = (argc > 1 ? QApplication::arguments().at(1).toLongLong() : DefaultSeconds) * 1000 / 2;

    Soak soak;
    soak.scanFor(halfMs);
    // The first half serves as warm-up, so that memory which is taken once is not reported as
    // growth. From 200 MB here to 210 MB at the end is 5 percent.
    const double atHalfTime = residentMegabytes();
    soak.scanFor(halfMs);
    Figures::print("soak_rss_growth_percent", 100 * (residentMegabytes() - atHalfTime) / atHalfTime);
    // The total over all rounds, as the simulator has counted it since its start.
    Figures::print("soak_reads", double(soak.readsSent()));
    Figures::print("soak_reads_lost", double(soak.readsLost()));
    return 0;
}
