/*
 * Drives the dialog that adds a reader, through its Ethernet, serial and HID inputs. Which input
 * the OK button uses depends on the keyboard focus, so the helpers activate the dialog before they
 * type or click. What the dialog remembers lives in Cache, which outlasts the program; init()
 * resets it, and the tests open the dialog a second time to see what was kept. The HID test builds
 * the dialog on a manager with faked devices and needs no main window.
 */
#include "OpenReaderDialog.h"
#include "Cache.h"
#include "FakeHidApi.h"
#include "ModalAnswers.h"
#include "ModalScript.h"
#include "Program.h"
#include "QkivHotPlugMonitor.h"
#include "QkivSerialPortList.h"
#include "SerialPortSettingsDialog.h"
#include "TestRunner.h"

#include <QListWidget>
#include <QMenu>
#include <QTabWidget>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using namespace Sim;

namespace {

constexpr char AddressesKey[] = "Open - TCP - IpCache";

/// The dialog follows the keyboard focus, which only an active window has.
void activate(const WindowDriver& dialog)
{
    QApplication::processEvents(); // a box that has come and gone may still be announced as active
    QApplication::setActiveWindow(dialog.window());
}

// The trigger blocks while the dialog is open, so the script runs inside it, after the dialog has
// been made active.
void addReader(Program& program, const ModalScript::Script& script)
{
    driveDialog<OpenReaderDialog>([&] { program.ui().trigger("actionAdd"); },
                                  [&](WindowDriver& dialog) {
                                      activate(dialog);
                                      script(dialog);
                                  });
}

void typeAddress(WindowDriver& dialog, const QString& address)
{
    activate(dialog);
    const QStringList fields = address.split(QRegularExpression("[.:]"));
    for (int octet = 0; octet < 4; ++octet)
        dialog.type(QString("ip%1Edit").arg(octet + 1), fields[octet]);
    dialog.type("portEdit", fields[4]);
    dialog.find("portEdit")->setFocus();
}

QStringList entries(const WindowDriver& dialog, const QString& list)
{
    QStringList texts;
    for (const QListWidgetItem* item : dialog.find<QListWidget>(list)->findItems("", Qt::MatchContains))
        texts << item->text();
    return texts;
}

} // namespace

class OpenReaderDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before every test, so that neither remembered addresses nor the last tab of one
        // test reach the next.
        Cache::d.setValue(AddressesKey, QStringList());
        Cache::d.setValue("Open - LastUsedTab", 0);
        Cache::d.setValue("Open - Serial - ShowAll", false);
    }

    void attachesOverEthernetAndRemembersTheAddress()
    {
        ModalAnswers modals;
        auto device = std::make_unique<SimulatedReader>(passiveReader().withName("Dock"));
        const QString address = device->address();
        // The reader lives only to the end of this statement. Its address is well formed, but
        // nothing answers there any more.
        const QString closed = SimulatedReader().address();
        const SimulatedReader stranger(passiveReader().withType(0x05000001));
        // Types an address, confirms it with Return and gives the text of the box. If the dialog
        // accepts the address and closes, the result is "closed", which matches none of the
        // expected messages.
        const auto failureFor = [&](WindowDriver& dialog, const QString& typed) {
            typeAddress(dialog, typed);
            modals.expectBox();
            dialog.pressKey("portEdit", Qt::Key_Return);
            return dialog.isOpen() ? modals.last().text : "closed";
        };

        std::optional<Program> program(std::in_place);
        addReader(*program, [&](WindowDriver& dialog) {
            dialog.showTab("Ethernet");
            QCOMPARE(failureFor(dialog, "256.0..1:80"),
                     "The specified ip is not valid.\n256.0..1:80 is not a valid ip.");
            // 65536 is one above the highest port number.
            QVERIFY(failureFor(dialog, "127.0.0.1:65536").startsWith("The specified ip is not valid."));
            QCOMPARE(failureFor(dialog, QString(closed).replace("0.0.1", "000..001")),
                     "Could not open the device " + closed + ".");
            QCOMPARE(failureFor(dialog, stranger.address()),
                     "The connected reader at the device " + stranger.address() + " is not supported.");
            typeAddress(dialog, address);
            dialog.click("okButton");
            QVERIFY(!dialog.isOpen());
        });
        addReader(*program, [&](WindowDriver& dialog) {
            // The reader from the step before is still attached, so its id is taken.
            QCOMPARE(failureFor(dialog, address), "The connected reader has a reader ID that is already in use.");
        });

        QTRY_VERIFY(program->row("Dock").isValid());
        // Destroying the device ends the connection. The row stays as offline until the user
        // removes it.
        device.reset();
        QTRY_VERIFY(program->rowText("Dock").contains("Offline"));
        program->clickRow("Dock");
        program->window().repaint();
        program->ui().trigger("actionRemove_Offline_Reader");
        QTRY_VERIFY(!program->row("Dock").isValid());

        // The next program knows only what the first left in the cache. It opens on the Ethernet
        // tab, though init() had set tab 0, and lists the address that worked but none of those
        // that failed.
        program.reset();
        program.emplace();
        addReader(*program, [&](WindowDriver& dialog) {
            QCOMPARE(dialog.find<QTabWidget>("tabWidget")->currentIndex(), 1);
            QCOMPARE(entries(dialog, "ipListWidget"), QStringList({address, "192.168.0.100:52460"}));
        });
    }

    void fillsTheFieldsFromTheListAndDeletesItsEntries()
    {
        Cache::d.setValue(AddressesKey, QStringList({"10.1.2.3:4", "host"}));
        Program program;
        addReader(program, [](WindowDriver& dialog) {
            dialog.showTab("Ethernet");
            auto* list = dialog.find<QListWidget>("ipListWidget");
            const auto pointAt = [&](int row) { return list->visualItemRect(list->item(row)).center(); };
            // Row 0 fills the fields. Row 2 is "host", which is no address, so the click on it
            // leaves the fields as they were.
            for (const int row : {0, 2})
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, pointAt(row));
            QCOMPARE(dialog.text("ip1Edit") + ' ' + dialog.text("ip4Edit") + ' ' + dialog.text("portEdit"), "10 3 4");

            // A point below the last entry belongs to no row, so no menu may open.
            emit list->customContextMenuRequested(list->viewport()->rect().bottomLeft());
            QVERIFY(!QApplication::activePopupWidget());
            for (const int row : {1, 0}) {
                emit list->customContextMenuRequested(pointAt(row));
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(menu);
                menu->close();
                menu->actions().first()->trigger();
            }
            QCOMPARE(entries(dialog, "ipListWidget"), QStringList({"192.168.0.100:52460", "host"}));
        });
        // The preset address is shown in the list but not stored.
        QCOMPARE(Cache::d.value(AddressesKey).toStringList(), QStringList("host"));
    }

    void opensTheSerialInputThatHadTheFocusAtTheChosenRate()
    {
        ModalAnswers modals;
        const SimulatedReader device(passiveReader().overSerialPort());
        // A second descriptor on the same terminal. The line settings belong to the terminal and
        // not to a descriptor, so the rate that the program sets can be read here. O_NOCTTY keeps
        // it from becoming the controlling terminal of the test.
        const int terminal = ::open(qPrintable(device.address()), O_RDONLY | O_NOCTTY);
        // Offers the simulated port to the port list. The environment belongs to the whole
        // process, so the variable is removed again at the end.
        qputenv(QkivSerialPortList::ExtraPortsVariable, device.address().toUtf8());
        Program program;
        addReader(program, [&](WindowDriver& dialog) {
            dialog.click("okButton"); // no input has had the focus
            QVERIFY(!entries(dialog, "serialPortListWidget").contains(device.address()));
            // The port is listed only once all serial ports are shown.
            dialog.setChecked("showAllSerialBox");
            dialog.select("serialPortListWidget", device.address());

            dialog.type("customPathLineEdit", "/dev/nonexistent");
            // The list still has its selection, but the path field had the focus last, so its path
            // is the one tried.
            dialog.find("customPathLineEdit")->setFocus();
            modals.expectBox();
            dialog.click("okButton");
            QCOMPARE(modals.last().text, "Could not open the device /dev/nonexistent.");

            // 9600 is confirmed and 38400 is cancelled, so the rate of the first round must
            // survive the second.
            for (const auto& choice : {std::pair{"9600", "okButton"}, std::pair{"38400", "cancelButton"}}) {
                driveDialog<SerialPortSettingsDialog>([&] { dialog.click("baudrateToolButton"); },
                                                      [&](WindowDriver& settings) {
                                                          settings.select("baudRateComboBox", choice.first);
                                                          settings.click(choice.second);
                                                      });
            }
            // The settings dialog took the activation with it. Without getting it back, the list
            // could not take the focus, and the path field would still count.
            activate(dialog);
            dialog.find("serialPortListWidget")->setFocus();
            dialog.click("okButton");
        });
        qunsetenv(QkivSerialPortList::ExtraPortsVariable);

        termios line{};
        ::tcgetattr(terminal, &line);
        ::close(terminal);
        QVERIFY(program.readerOf(device));
        QCOMPARE(::cfgetospeed(&line), speed_t{B9600});
        // The tick for all ports is remembered for the next dialog, the chosen rate is not: it is
        // back at 0.
        addReader(program, [&](WindowDriver& dialog) {
            QVERIFY(dialog.isChecked("showAllSerialBox"));
            QCOMPARE(program.component<SerialPortSettingsDialog>()->serialBaudrate(), 0);
        });
    }

    void followsHidDevicesAsTheyArePlugged()
    {
        ModalAnswers modals;
        FakeHidApi hid;
        QkivHotPlugMonitor hotPlug;
        // The manager gets an empty list of serial ports and the faked HID interface, so devices
        // of the machine play no part.
        QkivReaderManager manager([] { return QList<QkivSerialPortEntry>(); }, hid, hotPlug);
        OpenReaderDialog open(&manager);
        const int result = driveExec(open, [&](WindowDriver& dialog) {
            activate(dialog);
            dialog.showTab("HID");
            modals.expectBox();
            dialog.click("okButton");

            hid.plug("/dev/hidraw1", "42");
            // Plugging changes only what the fake lists; the dialog learns of it through this
            // signal.
            emit hotPlug.deviceAttached("/dev/hidraw1");
            QCOMPARE(entries(dialog, "hidListWidget"), QStringList("HID-Reader 42"));
            // The removal is not signalled, so the entry remains. It was selected without a click,
            // and OK now tries to open a device that is gone.
            hid.unplug("/dev/hidraw1");
            modals.expectBox();
            dialog.click("okButton");
            dialog.pressEscape();
        });
        QCOMPARE(result, QDialog::Rejected);
        QCOMPARE(modals.texts(), QStringList({"No HID device selected.", "Could not open the device HID-Reader 42."}));
    }
};

VESMIRA_TEST(OpenReaderDialogTest)
#include "OpenReaderDialogTest.moc"
