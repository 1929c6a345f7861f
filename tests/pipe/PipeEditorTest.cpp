/*
 * Drives the pipe editor dialog by clicks and keys and checks what this does to pipes, on a bench
 * or in a whole program with simulated readers. Editor turns property names into actions on the
 * tree, and editPipe opens the dialog from a reader's menu and runs a script on it. A modal dialog
 * blocks the call that opens it, so its answer is set up before the click. Tests with a program
 * poll with QTRY macros, because readers, pipes and sockets go on working while the test waits.
 */
#include "CPipeSettings.h"
#include "GrantPermissions.h"
#include "MEMORY_Information.h"
#include "ModalAnswers.h"
#include "ModalScript.h"
#include "PipeBench.h"
#include "Program.h"
#include "Reader.h"
#include "Settings.h"
#include "TestFiles.h"
#include "TestRunner.h"

#include <QStandardPaths>
#include <QStatusBar>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace Sim;

namespace {

/// Works the editor's tree. A property is that of the last element that has one of this name.
class Editor
{
public:
    explicit Editor(WindowDriver& window)
        : m_window(window)
        , m_tree(window.find<QTreeWidget>("treeWidget"))
    {
    }

    void add(const QString& name)
    {
        // Prepared first, since the name is asked for while the click is still being handled.
        m_modals.expectInput(name);
        m_window.click("addButton");
    }

    // Column 0 holds the name and serves to select the row; column 1 holds the value and opens its
    // field or file dialog.
    void click(const QString& rowText, int column = 1)
    {
        QTreeWidgetItem* item = row(rowText);
        // The rectangle below depends on the scroll position, and a point outside the viewport
        // would hit no row.
        m_tree->scrollToItem(item);
        const QPoint point(m_tree->columnViewportPosition(column) + 60, m_tree->visualItemRect(item).center().y());
        QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, {}, point);
    }

    void type(const QString& property, const QString& text)
    {
        // The click has to come first, as it brings up the field that is typed into; Return then
        // commits the text.
        click(property);
        m_window.type("propertyEditor", text);
        m_window.pressKey("propertyEditor", Qt::Key_Return);
    }

    void chooseFile(const QString& property, const QString& path)
    {
        m_modals.expectFileDialog(path);
        click(property);
    }

    QString value(const QString& property) const { return row(property)->text(1); }
    // A complaint about a value is kept in the tooltip of the name column, not in the value
    // itself.
    QString problem(const QString& property) const { return row(property)->toolTip(0); }
    QStringList heads() const
    {
        QStringList texts;
        for (int index = 0; index < m_tree->topLevelItemCount(); ++index)
            texts << m_tree->topLevelItem(index)->text(0);
        return texts;
    }
    ModalAnswers& modals() { return m_modals; }

private:
    QTreeWidgetItem* row(const QString& text) const
    {
        // Matching the end finds "[1] - MemoryReadActor" by its class name as well as a bare
        // property name. Where two elements both have a dataPattern, last() takes the lower one.
        // The text must occur in the tree, since last() needs a list that is not empty.
        return m_tree->findItems(text, Qt::MatchEndsWith | Qt::MatchRecursive).last();
    }

    WindowDriver& m_window;
    QTreeWidget* m_tree;
    ModalAnswers m_modals;
};

void editPipe(Program& program, const QString& readerName, const std::function<void(WindowDriver&, Editor&)>& script)
{
    // The Editor is made inside the script because it looks up the tree of the window that is
    // open, and it must not outlive that window.
    driveDialog<CPipeSettings>([&] { program.chooseFromMenu(readerName, "Pipe Editor"); },
                               [&](WindowDriver& window) {
                                   Editor editor(window);
                                   script(window, editor);
                               });
}

} // namespace

class PipeEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { grantPermissions({Permissions::PIPES_ENABLED}); }
    // The settings are shared by the tests, and the multiplex test switches this one on.
    void init() { Settings::d->setMultiplexOn(false); }

    void editsTheListAndWritesEveryChangeAtOnce()
    {
        PipeBench bench;
        CPipeSettings dialog;
        // Without a pipe the dialog has to return at once; no script is there to close it.
        QCOMPARE(dialog.exec(nullptr), 0);
        driveExec(
            dialog, [&] { return dialog.exec(&bench.pipe); },
            [&](WindowDriver& window) {
                Editor editor(window);
                editor.add("Actor - MemoryReadActor");
                // Index 0 is the ReaderSource, so the first added element is at 1.
                PipeElement* actor = bench.pipe.elementAt(1);
                editor.add("Actor - TagFileWriteActor");
                // The display moves along to the element added last.
                QCOMPARE(window.text("displayComboBox"), "[2] - TagFileWriteActor");

                editor.click("memBank");
                window.select("propertyEditor", "TID");
                // Asked of the element while the dialog is still open: the choice is written
                // without an OK.
                QCOMPARE(actor->property("memBank"), "TID");
                editor.type("memSize", "12");
                QCOMPARE(editor.value("memBank") + editor.value("memSize"), "TID12");
                editor.type("memPasswd", "11223344");
                // The eight typed digits are stored as four pairs, while the tree shows stars in
                // their place.
                QCOMPARE(actor->property("memPasswd"), "11-22-33-44");
                QCOMPARE(editor.value("memPasswd"), "**-**-**-**");

                editor.click("dataPattern");
                window.saveScreenshot("editing");
                // The help is asked for while dataPattern is being edited, so its text has to list
                // the pattern's placeholders.
                editor.modals().expectBox();
                window.click("helpButton");
                QVERIFY(editor.modals().last().text.contains(" %7 = Read Count\n"));

                // Selecting a property is enough to move its element: up takes MemoryReadActor
                // from 1 to 0 and pushes the ReaderSource to 1. Removing that one then lets
                // TagFileWriteActor move up from 2 to 1.
                editor.click("memAddr", 0);
                window.click("upButton");
                editor.click("ReaderSource", 0);
                window.click("removeButton");
                window.click("removeButton"); // nothing is selected any more
                QCOMPARE(editor.heads(), QStringList({"[0] - MemoryReadActor", "[1] - TagFileWriteActor"}));

                window.select("displayComboBox", "[0] - MemoryReadActor");
                // A QDialog closes on Escape by default; this one has to stay open.
                window.pressEscape();
                QVERIFY(window.isOpen());
                window.close();
            });
        // The choice in the combo box outlasts a close without OK.
        QCOMPARE(bench.pipe.displayIndex(), 0);
    }

    void showsATagFileThatCannotBeWritten()
    {
        PipeBench bench;
        CPipeSettings dialog;
        driveExec(
            dialog, [&] { return dialog.exec(&bench.pipe); },
            [&](WindowDriver& window) {
                Editor editor(window);
                editor.add("Actor - TagFileWriteActor");
                QCOMPARE(editor.value("filePath"),
                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/pipeData.txt");
                QCOMPARE(editor.problem("filePath"), "");

                // /dev/null is a device, not a folder, so no file can exist below it, whatever
                // rights the user has.
                editor.chooseFile("filePath", "/dev/null/tags.txt");
                QCOMPARE(editor.problem("filePath"),
                         "/dev/null/tags.txt cannot be written: /dev/null is not a folder that may be written.");
                editor.chooseFile("filePath", QDir::homePath() + "/new/folder/tags.txt");
                QCOMPARE(editor.problem("filePath"), "");
                window.close();
            });
    }

    void showsATagFileThatFailsDuringTheScanInTheStatusBar_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("problem");
        // The two rows fail at different steps: the first on opening, since its folder has become
        // a file by then, the second on writing, since /dev/full can be opened but takes no data.
        QTest::newRow("folder replaced by a file") << "gone/tags.txt"
                                                   << "cannot be opened: Not a directory";
        QTest::newRow("disk full") << "/dev/full"
                                   << "cannot be written: No space left on device";
    }

    void showsATagFileThatFailsDuringTheScanInTheStatusBar()
    {
        QFETCH(QString, path);
        QFETCH(QString, problem);
        const QTemporaryDir folder;
        // A relative path lands in the temporary folder; absoluteFilePath leaves an absolute one
        // such as /dev/full as it is.
        path = QDir(folder.path()).absoluteFilePath(path);
        SimulatedReader device(passiveReader().withName("Dock").withTag(plainTag().withId(hexBytes("CAFE"))));
        Program program;
        Reader* reader = program.attach(device);
        editPipe(program, "Dock", [&](WindowDriver& window, Editor& editor) {
            editor.add("Actor - TagFileWriteActor");
            editor.chooseFile("filePath", path);
            window.click("okButton");
        });
        // After the editing, as when the folder is removed while the editor is closed.
        writeFile(folder.filePath("gone"), "");
        // The spy is in place before the scan starts, so that an early failure is counted too.
        QSignalSpy failures(reader, &Reader::pipeFailed);

        program.ui().click("startButton");
        // Enough reads that a failure reported for every line would show up more than once below.
        QTRY_VERIFY(device.readsSent() > 10);
        program.ui().click("startButton");
        // Lets the pipe finish the events still on their way before the failures are counted.
        reader->pipe()->settle();
        QTRY_COMPARE(failures.size(), 1); // not once a line
        const QString message = program.window().statusBar()->currentMessage();
        QVERIFY2(message.startsWith("Dock: The tag file " + path + " " + problem + "."), qPrintable(message));
        program.ui().saveScreenshot();
        // The tags still pass through the pipe to the tree.
        QTRY_VERIFY(program.row("CA-FE").isValid());
    }

    void twoPipesCarryOneTriggeredReadWithItsTid()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("tags.txt");
        const quint16 triggerPort = freePort();
        const QString streamPort = QString::number(freePort());
        SimulatedReader dock(passiveReader().withName("Dock").withTag(plainTag().withId(hexBytes("CAFE"))));
        // A serial number of its own keeps this device apart from the first.
        SimulatedReader office(passiveReader().withName("Office").withSerialNumber(2));
        Program program;
        Reader* sender = program.attach(dock);
        Reader* receiver = program.attach(office);
        // The reader has no pipe yet; editing it below is what gives it one.
        QVERIFY(!receiver->pipe());

        editPipe(program, "Dock", [&](WindowDriver& window, Editor& editor) {
            // The order is the path of a read: the trigger holds it back until the word arrives,
            // the filter lets the tag through once, the next actor adds the TID and the last one
            // sends the event to the other pipe.
            for (const char* name : {"Trigger - SocketStreamTrigger", "Filter - UniqueTagIdFilter",
                                     "Actor - MemoryReadActor", "Actor - EventTcpStreamWriteActor"})
                editor.add(name);
            editor.type("socketPort", QString::number(triggerPort));
            editor.type("serverPort", streamPort);
            editor.click("memBank");
            window.select("propertyEditor", "TID");
            window.click("okButton");
        });
        editPipe(program, "Office", [&](WindowDriver& window, Editor& editor) {
            editor.add("Source - EventTcpStreamSource");
            editor.add("Actor - TagFileWriteActor");
            // The same port that Dock's pipe writes to; this is what joins the two pipes.
            editor.type("listenPort", streamPort);
            // %5 is the tag ID, %2 the reader's name and %7 the read count, which gives
            // "CA-FE;Dock;1".
            editor.type("dataPattern", "%5;%2;%7");
            editor.chooseFile("filePath", path);
            window.click("okButton");
        });
        QSignalSpy sent(sender, &Reader::tagEvent);
        QSignalSpy received(receiver, &Reader::tagEvent);

        program.ui().click("startButton");
        QTRY_VERIFY(dock.readsSent() > 10);
        // The device is reading, but no event gets past the trigger before its word.
        QCOMPARE(sent.size(), 0);
        // Each pipe starts its reader before the elements that listen.
        sender->pipe()->settle();
        receiver->pipe()->settle();
        QTcpSocket trigger;
        // If the pipes had not settled, the trigger might not listen yet and the connection would
        // be refused.
        trigger.connectToHost(QHostAddress::LocalHost, triggerPort);
        QVERIFY(trigger.waitForConnected());
        trigger.write("Start");
        QTRY_COMPARE(received.size(), 1);
        // More than ten further reads of the same tag give a second event the time to reach the
        // file, if the filter let one through.
        const qint64 readsSoFar = dock.readsSent();
        QTRY_VERIFY(dock.readsSent() > readsSoFar + 10);
        program.ui().click("startButton");

        // Dock and not Office: the event keeps the name of the reader that read the tag, even in
        // the other pipe.
        QCOMPARE(readFile(path), "CA-FE;Dock;1\n");
        const auto event = received[0][0].value<TagEvent>();
        // find returns a null pointer without such a record, so this check has to precede the next
        // line. The record was added in Dock's pipe and has crossed the TCP connection.
        QVERIFY(event.find<MEMORY_Information>());
        QCOMPARE(event.find<MEMORY_Information>()->memData(), dock.tag().memory(Bank::Tid));
        QTRY_VERIFY(program.row("CA-FE").isValid());
    }

    void pipedReadersMultiplexAndStopAtExit()
    {
        Settings::d->setMultiplexOn(true);
        Settings::d->setMultiplexTime(100);
        SimulatedReader first(passiveReader().withTag(plainTag()));
        SimulatedReader second(passiveReader().withTag(plainTag()).withSerialNumber(2));
        // Declared before the program, because its signals write to these two until it is gone.
        int turns = 0;
        bool bothOn = false;
        // Optional, so that the program can end inside the test while the devices, which are asked
        // afterwards, live on.
        std::optional<Program> program(std::in_place);
        for (const SimulatedReader* device : {&first, &second}) {
            Reader* reader = program->attach(*device);
            reader->ensurePipe();
            connect(reader, &Reader::inventoryContinued, [&] {
                ++turns;
                // Looked at on each change of turn; |= keeps a single overlap on record until the
                // end.
                bothOn |= first.isScanning() && second.isScanning();
            });
        }
        program->ui().click("startButton");
        QTRY_VERIFY(turns >= 4);
        // Ends the program in the middle of a scan; both devices must have been told to stop by
        // the time this returns.
        program.reset();
        QVERIFY(!bothOn && !first.isScanning() && !second.isScanning());
    }

    void aLostReaderStopsItsPipeAndItsReturnClosesTheEditor()
    {
        SimulatedReader device(passiveReader().withName("Dock"));
        Program program;
        Reader* reader = program.attach(device);
        // The pointer is still used after the reboot, so the pipe object has to outlast the loss
        // of the connection.
        const Pipe* pipe = reader->ensurePipe();
        program.ui().click("startButton");
        {
            // Gone at the end of this block, because the Editor used below brings a ModalAnswers
            // of its own.
            ModalAnswers modals;
            modals.expectBox();
            device.reboot();
            QTRY_VERIFY(!pipe->active());
            // The scan has ended with its only reader.
            QTRY_VERIFY(modals.allAnswered());
            QVERIFY(modals.last().text.endsWith("Ended with it: the scan."));
            QCOMPARE(program.ui().text("startButton"), "Start Scan");
        }

        program.attach(device);
        editPipe(program, "Dock", [&](WindowDriver& window, Editor& editor) {
            // Leaves a row in use, so that the forced close does not meet an idle dialog.
            editor.click("objectName");
            device.reboot();
            // The old reader has to be gone first, or the next attach would not be a return.
            QTRY_VERIFY(!program.readerOf(device));
            program.attach(device);
            // The script never closes the window; if the dialog did not close by itself, this
            // would time out.
            QTRY_VERIFY(!window.isOpen());
        });
    }
};

VESMIRA_TEST(PipeEditorTest)
#include "PipeEditorTest.moc"
