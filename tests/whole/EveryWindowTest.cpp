#include "Blemishes.h"
#include "Jobs.h"
#include "TestRunner.h"
#include "Visit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

QStringList warnings;
QtMessageHandler testHandler = nullptr;

void recordWarning(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith("This plugin does not support"))
        return;
    if (type == QtWarningMsg || type == QtCriticalMsg)
        warnings << text;
    testHandler(type, context, text);
}

/// Looks at the area, and at every page of the tab widgets in it.
QStringList lookThrough(QWidget* area, const QString& label)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList blemishes = blemishesOf(*area->window());
    const WindowDriver driver(area->window());
    driver.saveScreenshot(label);

    const QList<QTabWidget*> allTabs = area->findChildren<QTabWidget*>();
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
        testHandler = qInstallMessageHandler(recordWarning);
    }

    void cleanup() { QCOMPARE(std::exchange(warnings, {}).join('\n'), QString()); }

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
        new QPushButton("Fine", &window);
        new QLineEdit("Fine", &window);
        window.show();
        QCOMPARE(blemishesOf(window).size(), 6);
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
    }

    void isReachedAndLooksRight_data()
    {
        QTest::addColumn<const Destination*>("destination");
        for (const Destination& destination : allDestinations())
            QTest::newRow(qUtf8Printable(destination.name)) << &destination;
    }

    void isReachedAndLooksRight()
    {
        QFETCH(const Destination*, destination);
        Visit visit(*destination);
        QStringList blemishes;
        visit.then("look", [&] { blemishes = lookThrough(visit.window(), destination->name); });
        visit.finish();

        QCOMPARE(visit.messages().filter("not available").join('\n'), QString());
        QVERIFY2(blemishes.isEmpty(), qUtf8Printable(blemishes.join('\n')));
    }
};

VESMIRA_TEST(EveryWindowTest)
#include "EveryWindowTest.moc"
