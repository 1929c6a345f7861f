// What an event costs a tool at the end of a long run, against one at its start.

#include "DifferentTagIdCounter.h"
#include "Figures.h"
#include "ModelData.h"
#include "QkivCommands.h"
#include "QkivReaderManager.h"
#include "Reader.h"
#include "SimulatedAttach.h"
#include "TagMatcher.h"
#include "TagTempMeasure.h"

namespace {

// With 5000 events a slice times 100 of them. There must be at least 50 events: with fewer, a
// slice is empty and the loop over them never advances.
constexpr int Slices = 50;
constexpr int SlicesCompared = 5;

// The model that the tools see: one reader, returned whatever name is asked for, and no known
// tags.
class OneReader : public ModelData
{
public:
    explicit OneReader(QkivReaderInterface* reader)
        : m_reader(reader)
    {
    }

    QStringList readerList() const override { return {m_reader.readerId()}; }
    QStringList tagList() const override { return {}; }
    QStringList tagListOfReader(const QString&) const override { return {}; }
    Reader* getReader(const QString&) override { return &m_reader; }

private:
    Reader m_reader;
};

/// Starts the tool's work and has `event` bring about each event in turn.
double costRatio(ToolDialog&& tool, const QString& tagId, int events, const std::function<void(QWidget&, int)>& event)
{
    std::vector<double> costs;
    const auto work = [&] {
        // The longest run time keeps a tool that has such a limit from ending during the
        // measurement.
        if (auto* runTime = tool.findChild<QSpinBox*>("timeSpinBox"))
            runTime->setValue(runTime->maximum());
        tool.findChild<QPushButton*>("startButton")->click();
        // The inner loop advances `number`; this one only starts the next slice.
        for (int number = 0; number < events;) {
            QElapsedTimer stopwatch;
            stopwatch.start();
            for (const int end = number + events / Slices; number < end; ++number) {
                event(tool, number);
                // Work that the tool has queued for the event is thus timed in the same slice.
                QCoreApplication::processEvents();
            }
            costs.push_back(stopwatch.nsecsElapsed());
        }
        tool.accept();
    };
    // execTool blocks, so the steps are queued beforehand. The first runs while the selection
    // dialog is the active modal widget and confirms it; the second, a timer later, lets that
    // dialog close before the work starts. `work` is captured by reference and stays alive because
    // execTool is still running.
    QTimer::singleShot(0, &tool, [&] {
        QWidget* selection = QApplication::activeModalWidget();
        if (auto* idBox = selection->findChild<QComboBox*>("tagId1ComboBox"))
            idBox->setCurrentText(tagId);
        selection->findChild<QPushButton*>("startButton")->click();
        QTimer::singleShot(1, &tool, work);
    });
    if (!tool.execTool())
        qFatal("The tool has not opened");
    // Divides the median of the last five slices by that of the first five, so that one slow slice
    // at either end does not decide the ratio.
    return Figures::median({costs.end() - SlicesCompared, costs.end()}) /
           Figures::median({costs.begin(), costs.begin() + SlicesCompared});
}

QkivGlobal::TagReadEvent readOf(int number)
{
    QkivGlobal::TagReadEvent read;
    // Twelve bytes, the last two holding the number with the high byte first: 258 ends in 01 02.
    // The identifiers are distinct up to 65535.
    read.tagIdBytes = QByteArray(10, '\0') + char(number >> 8) + char(number);
    read.hasRSSI = true;
    read.rssi = QByteArray(1, char(number));
    return read;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    Sim::SimulatedReader device;
    QkivReaderManager manager;
    QkivReaderInterface* reader = attachSimulated(manager, device);
    OneReader model(reader);

    // Each event is a tag not seen before, so the tool's list grows to 5000.
    const double counter = costRatio(DifferentTagIdCounter(&model, nullptr), {}, 5000,
                                     [&](QWidget&, int tag) { emit reader->cyclicInventory(readOf(tag)); });
    // Each event is a whole inventory round with the same 30 tags, so the number of rounds grows
    // but not the number of tags.
    const double matcher = costRatio(TagMatcher(&model, nullptr), {}, 5000, [&](QWidget&, int) {
        for (int tag = 0; tag < 30; ++tag)
            emit reader->exclusive_cyclicInventory(readOf(tag));
        emit reader->notification(Kiv::Notification::InventoryEnd, true);
    });
    // Added only now, so that the device has the tag whose identifier is selected below.
    device.addTag(Sim::sl900aTag());
    const double temperature =
        costRatio(TagTempMeasure(&model, nullptr), device.tag().idText(), 50000, [](QWidget& tool, int sample) {
            // A range of zero to zero forces the value to zero, which leaves no pause between
            // samples.
            if (sample == 0)
                tool.findChild<QSpinBox*>("timeoutSpinBox")->setRange(0, 0);
            const QAbstractItemModel* values = tool.findChild<QTableView*>("tableView")->model();
            // Sample 0 waits for the first row, sample 1 for the second. There is no time limit
            // here.
            while (values->rowCount() <= sample)
                QCoreApplication::processEvents();
        });
    Figures::print("tool_counter_ratio", counter);
    Figures::print("tool_matcher_ratio", matcher);
    Figures::print("tool_temperature_ratio", temperature);
    Figures::print("tool_cost_ratio", std::max({counter, matcher, temperature}));
    return 0;
}
