/*
 * Leads a simulated reader and the program to each destination in turn and fails on blemishes in
 * what is then on show. A Visit does the walking; once it has arrived, lookThrough gathers
 * findings from the window and, by calling itself, from the pages of its tabs. Further tests try
 * the blemish check on faulty samples, on a message box and on the main window. Qt's warnings
 * count as failures too: a message handler collects them in a list shared by the whole file, which
 * cleanup compares with nothing and empties after each test function and row.
 */
#include "Blemishes.h"
#include "Jobs.h"
#include "PlainMessageBox.h"
#include "QkivReaderInterface.h"
#include "Reader.h"
#include "TestRunner.h"
#include "TreeItem.h"
#include "Visit.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

namespace {

constexpr int MessagePollMs = 10;
/// Deeper than any window's nesting of widgets with layouts.
constexpr int LayoutLevels = 10;

QStringList warnings;
QtMessageHandler testHandler = nullptr;

// Runs for all of Qt's messages once initTestCase has installed it. What it records it also passes
// on to the handler that was in place before, so the test log still shows it.
void recordWarning(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Platform plugins without a real window system say this about window operations they lack. It
    // is neither recorded nor passed on.
    if (text.startsWith("This plugin does not support"))
        return;
    if (type == QtWarningMsg || type == QtCriticalMsg)
        warnings << text;
    testHandler(type, context, text);
}

/// Looks at the area, and at every page of the tab widgets in it.
QStringList lookThrough(QWidget* area, const QString& label)
{
    // Each round lays out one more level of nested widgets, as the event loop would in its turns.
    for (int level = 0; level < LayoutLevels; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The check takes in the whole window and not just the area, so a blemish outside the tabs
    // turns up again for each page. That is why duplicates are removed at the end.
    QStringList blemishes = blemishesOf(*area->window());
    const WindowDriver driver(area->window());
    driver.saveScreenshot(label);

    const QList<QTabWidget*> allTabs = area->findChildren<QTabWidget*>();
    // Only the first visible tab widget is paged through. Tabs nested in its pages get their turn
    // in the recursive call, where the page is the area.
    const auto tabs = std::find_if(allTabs.begin(), allTabs.end(), [](QWidget* each) { return each->isVisible(); });
    for (int index = 0; tabs != allTabs.end() && index < (*tabs)->count(); ++index) {
        (*tabs)->setCurrentIndex(index);
        blemishes << lookThrough((*tabs)->currentWidget(), (*tabs)->tabText(index));
    }
    blemishes.removeDuplicates();
    return blemishes;
}

} // namespace

class EveryWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Visit::prepareMachine();
        // The call returns the handler in place so far, which recordWarning needs. Warnings from
        // prepareMachine come before it and are not counted.
        testHandler = qInstallMessageHandler(recordWarning);
    }

    // The exchange empties the list even if the comparison fails, so one row's warnings are not
    // held against the next.
    void cleanup() { QCOMPARE(std::exchange(warnings, {}).join('\n'), QString()); }

    // Only the number of findings is compared, so another sample here, or another kind of check in
    // blemishesOf, can change the 9. The widgets have no layout; their widths are set by hand to
    // force or avoid a fault.
    void blemishesAreSeen()
    {
        QWidget window;
        (new QLabel("Much too long", &window))->setFixedWidth(20);
        (new QLabel(&window))->setPixmap(QPixmap(":/missing"));
        (new QPushButton("Much too long", &window))->setFixedWidth(20);
        (new QPushButton(&window))->setIcon(QIcon(":/missing"));
        (new QLineEdit("00-00-00-00-00-00-00-00-00-00-00-00", &window))->setFixedWidth(60);
        auto* concealed = new QLineEdit("00-00-00-00-00-00-00-00-00-00-00-00", &window);
        concealed->setFixedWidth(60);
        concealed->setEchoMode(QLineEdit::Password);
        auto* cell = new QLabel("Touching", &window);
        cell->setAutoFillBackground(true);
        // Exactly as wide as its text, the label leaves no gap between the letters and the edge of
        // its filled background. The fine cell below gets a margin of 3 instead.
        cell->setFixedWidth(cell->fontMetrics().horizontalAdvance(cell->text()));
        auto* list = new QListWidget(&window);
        list->addItem("/home/someone/vesmira/build/demo/ports/diagnostic");
        list->setFixedWidth(80);
        new QPushButton("Fine", &window);
        new QLineEdit("Fine", &window);
        auto* fineCell = new QLabel("Fine", &window);
        fineCell->setAutoFillBackground(true);
        fineCell->setMargin(3);
        window.setWindowTitle("A title much too long for the narrow window");
        window.setFixedWidth(200);
        window.show();
        QCOMPARE(blemishesOf(window).size(), 9);
    }

    // The window manager cuts a title that is wider than its window, and a box is as narrow as its text.
    void messageBoxesHaveRoomForTheirTitles()
    {
        Program program;
        QStringList blemishes;
        QTimer dismiss;
        dismiss.callOnTimeout([&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // The extra "shown" proves that a box was looked at; without it, a box that never
                // appeared would pass as one without blemishes. Assigning instead of appending
                // keeps the result the same if the timer finds the box twice.
                blemishes = blemishesOf(*box) << "shown";
                box->accept();
            }
        });
        dismiss.start(MessagePollMs);
        PlainMessageBox::information(&program.window(), "Unlock Engineering Mode", "Done.");
        QCOMPARE(blemishes.join('\n'), "shown");
    }

    void theMainWindowLooksRight()
    {
        Sim::SimulatedReader device(Sim::passiveReader().withTag(Sim::plainTag()));
        Program program;
        Visit::unlockEverything();
        program.request(Jobs::showHideTraceWindow(true, 1));
        program.attach(device);
        program.ui().trigger("actionVORNDebugWindow");
        program.scanUntilShown(device.tag().idText());
        program.finishJobs();
        QCOMPARE(lookThrough(&program.window(), "main").join('\n'), QString());

        // The longest of the states, in the narrowest state column.
        device.addFault(Sim::CommandFault::on(Sim::Command::SetAttenuation).staySilent());
        // The fault leaves this command unanswered, which gives the tree the state that is awaited
        // below.
        QCOMPARE(program.readerOf(device)->readerInterface()->setAttenuation(1), QkivGlobal::RES_NO_RESPONSE);
        auto* tree = program.window().findChild<QTreeView*>("treeView");
        const QModelIndex state = tree->model()->index(0, TreeItem::StateColumn);
        QTRY_COMPARE(state.data().toString(), "Not Responding");
        // Qt does not go below the window's minimum width, so asking for 1 gives the narrowest
        // window a user can get. The layout has to follow before the cells are measured.
        program.window().resize(1, program.window().height());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        tree->scrollTo(state);
        QCOMPARE(clippedCells(*tree, TreeItem::StateColumn).join('\n'), QString());
    }

    void isReachedAndLooksRight_data()
    {
        QTest::addColumn<const Destination*>("destination");
        // The rows keep pointers into the list, so allDestinations must go on returning the same,
        // unchanged vector while the tests run.
        for (const Destination& destination : allDestinations())
            QTest::newRow(qUtf8Printable(destination.name)) << &destination;
    }

    void isReachedAndLooksRight()
    {
        QFETCH(const Destination*, destination);
        Visit visit(*destination);
        QStringList blemishes;
        // The look happens inside finish(), while the window is still open. The findings are
        // compared only afterwards, because a failed QCOMPARE inside the lambda would leave just
        // the lambda.
        visit.then("look", [&] { blemishes = lookThrough(visit.window(), destination->name); });
        visit.finish();

        QCOMPARE(visit.messages().filter("not available").join('\n'), QString());
        QVERIFY2(blemishes.isEmpty(), qUtf8Printable(blemishes.join('\n')));
        QCOMPARE(visit.messageBlemishes().join('\n'), QString());
    }
};

VESMIRA_TEST(EveryWindowTest)
#include "EveryWindowTest.moc"
