/*
 * Tests CNxpiPhoneRemote over a real TCP connection on the local host, with a simulated reader and
 * tag behind it. Remote opens the dialog, connects the phone socket and then runs the test's
 * script. A one-byte request makes the dialog switch a config word bit on and off again, and one
 * byte comes back: 01 for success, 00 for failure. The tests compare these replies, the words
 * written to the tag and the dialog's messages, above all when something interrupts or overlaps a
 * pulse.
 */
#include "CNxpiPhoneRemote.h"
#include "ChipTestSupport.h"
#include "TestRunner.h"

#include <QTcpServer>
#include <QTcpSocket>

using namespace Sim;

namespace {

// The bit a pulse switches. Writing a word to the tag flips the bits set in it, so the same 0x0800
// switches the output on and off again.
constexpr quint16 Inverted = 0x0800;
constexpr int PatienceMs = 30000;

/// The dialog on a free port, with a client that is connected when the script begins.
class Remote
{
public:
    explicit Remote(quint16 configWord = 0)
        : bench(passiveReader().withTag(nxpTag(configWord)))
    {
    }

    void drive(const ModalScript::Script& script)
    {
        // Returns when the dialog has closed, so checks placed after drive see the state the tag
        // and the sockets were left in.
        driveExec(
            m_dialog, [&] { return m_dialog.exec(bench.reader(), bench.tagId()); },
            [&](WindowDriver& window) {
                // The port is chosen when the dialog opens, so it is read from the message. With
                // any other message the conversion gives 0, the connection below fails and the
                // script is not run.
                port = window.pane().remove("Listening to the tcp port ").toUShort();
                phone.connectToHost(QHostAddress::LocalHost, port);
                QTRY_COMPARE(window.pane(), "New tcp connection");
                script(window);
            });
    }

    void send(const QByteArray& hex)
    {
        phone.write(hexBytes(hex));
        // Hands the bytes to the system at once instead of leaving them buffered until the event
        // loop runs.
        phone.flush();
    }

    QByteArray replies(int count)
    {
        // The outcome of the wait is ignored on purpose. Whatever has arrived is returned, so a
        // missing or surplus reply shows up as a difference in the caller's comparison, for
        // example "01" against "0101".
        std::ignore = QTest::qWaitFor([&] { return phone.bytesAvailable() >= count; }, PatienceMs);
        return phone.readAll().toHex();
    }

    /// Sends the request that opens the door, and acts while the output is inverted.
    void duringThePulse(WindowDriver& window, const std::function<void()>& action)
    {
        // Must be set up before the request is sent, or the short time with the bit on could be
        // missed. The word has to equal 0x0800 exactly, so this works for a tag that starts with
        // the word 0.
        window.when([this] { return configWord(bench.device()) == Inverted; }, action);
        send("00");
        // One write switches the bit on and the second switches it off. The count covers the
        // device's whole log, so the wait means something just for the first pulse of a test.
        QTRY_VERIFY_WITH_TIMEOUT(bench.device().count(Command::WriteTag) >= 2, PatienceMs);
    }

    /// The dialog's end of the connection.
    QTcpSocket* served() { return m_dialog.findChild<QTcpSocket*>(); }

    Bench bench;
    QTcpSocket phone;
    quint16 port = 0;

private:
    // Declared last and therefore destroyed first, while the reader in bench that it was opened
    // with still exists.
    CNxpiPhoneRemote m_dialog{nullptr, 0};
};

} // namespace

class PhoneRemoteTest : public QObject
{
    Q_OBJECT

private slots:
    void aPulseEndsWithTheBitClear()
    {
        // The bit is already set here, so a pulse of two writes would leave it set.
        Remote remote(Inverted | 0x0040);
        remote.drive([&](WindowDriver& window) {
            remote.send("0A0B");
            QTRY_COMPARE(window.pane(), "Received data on socket: 0a0b\nReceived wrong size");
            QCOMPARE(window.paneState(), StatusPane::Error);
            QVERIFY(remote.bench.device().commands().isEmpty());

            remote.send("07");
            QCOMPARE(remote.replies(1), "01");
            // Three flips instead of two: 0840 becomes 0040, then 0840 for the pulse itself, then
            // 0040 again. The other bit, 0x0040, has to survive all of them.
            QCOMPARE(window.pane(), "Received data on socket: 07\n-- Read Control Word 0840 - OK --\n" +
                                        QString("-- Set Control Word to 0800 - OK --\n").repeated(3) +
                                        "Set command was successful");
            QCOMPARE(configWord(remote.bench.device()), 0x0040);
        });
        QTRY_COMPARE(remote.phone.state(), QTcpSocket::UnconnectedState);
    }

    void aStepHasTenAttempts()
    {
        Remote remote;
        const auto failReads = [&](int count) {
            // The fault must be in place before the request goes out, so that it meets the first
            // read of that request.
            remote.bench.device().addFault(
                CommandFault::on(Command::ReadTag).answer(Status::MemoryLocked).times(count));
            remote.send("01");
        };
        remote.drive([&](WindowDriver& window) {
            // Ten failures use up all attempts, so the request is answered with 00 and nothing is
            // written. With nine, the tenth attempt succeeds and the answer is 01.
            failReads(10);
            QCOMPARE(remote.replies(1), "00");
            QCOMPARE(window.pane().count("Could not read Control Word"), 10);
            QCOMPARE(window.paneState(), StatusPane::Error);
            QCOMPARE(remote.bench.device().count(Command::WriteTag), 0);
            failReads(9);
            QCOMPARE(remote.replies(1), "01");
            QCOMPARE(window.paneState(), StatusPane::Ok);
        });
    }

    void aLostToggleIsReadBackBeforeTheNextAttempt()
    {
        Remote remote;
        // The first toggle is carried out but unanswered, and the word cannot be read right after it.
        remote.bench.device().addFault(CommandFault::on(Command::WriteTag).loseReply().once());
        remote.bench.device().addFault(CommandFault::on(Command::ReadTag).answer(Status::MemoryLocked).onCall(3));
        remote.drive([&](WindowDriver&) {
            remote.send("01");
            QCOMPARE(remote.replies(1), "01");
        });
        QCOMPARE(configWord(remote.bench.device()), 0);
        // The unanswered write had already turned 0000 into 0800. Repeating it blindly would flip
        // the word back to 0000 and need further writes, so exactly two writes show that the word
        // was read again first.
        QCOMPARE(writtenWords(remote.bench.device()), QStringList({"0800", "0800"}));
    }

    void aRequestDuringThePulseRunsAfterIt()
    {
        Remote remote;
        remote.drive([&](WindowDriver& window) {
            remote.duringThePulse(window, [&] {
                QVERIFY(!window.isEnabled("command2Button"));
                remote.send("01");
            });
            QCOMPARE(remote.replies(2), "0101");
            // Two writes for each of the two pulses. If the second request had cut into the first
            // pulse, the flips would have mixed and the replies could not vouch for a complete
            // pulse.
            QCOMPARE(remote.bench.device().count(Command::WriteTag), 4);
            QCOMPARE(configWord(remote.bench.device()), 0);
        });
    }

    void aFloodFromThePhoneIsCutShortAndDropped()
    {
        Remote remote;
        remote.drive([&](WindowDriver& window) {
            remote.phone.write(QByteArray(1000, '\x07'));
            // An oversized delivery is shown by its first 16 bytes and its total size, so the
            // message stays short whatever the phone sends.
            QTRY_COMPARE(window.pane(), "Received data on socket: " + QString("07").repeated(16) +
                                            "... (1000 bytes)\nReceived wrong size");

            constexpr int Queued = CNxpiPhoneRemote::MaxQueuedRequests;
            // Four more than the queue takes, so exactly four requests must be reported as
            // dropped.
            constexpr int Flood = Queued + 4;
            remote.duringThePulse(window, [&] {
                // One request a delivery: the command stands still until this returns.
                int arrivals = 0;
                const QMetaObject::Connection counting =
                    connect(remote.served(), &QTcpSocket::readyRead, [&] { ++arrivals; });
                for (int i = 0; i < Flood; ++i) {
                    remote.send("07");
                    // TCP may join two small writes into one delivery, and the dialog would refuse
                    // that for its size. Waiting for each arrival keeps every request a delivery
                    // of its own.
                    QTRY_COMPARE(arrivals, i + 1);
                }
                // The lambda refers to arrivals, which ends with this scope, while the socket
                // lives on and will signal again for the next request.
                disconnect(counting);
                QCOMPARE(window.pane().count("Dropped a request of 1 bytes: too many are waiting"), Flood - Queued);
            });
            // The request that opened the pulse was already running and takes no place in the
            // queue, so it is added to the queued ones.
            const int served = 1 + Queued;
            QCOMPARE(remote.replies(served), QByteArray("01").repeated(served));
            QTRY_COMPARE(remote.bench.device().count(Command::WriteTag), 2 * served);

            // What was dropped is not run later: the next request is the next to be answered.
            QTRY_VERIFY(window.isEnabled("command2Button"));
            remote.send("07");
            QCOMPARE(remote.replies(1), "01");
            QCOMPARE(remote.bench.device().count(Command::WriteTag), 2 * (served + 1));
        });
    }

    void aPulseOutlastsItsClientAndTheDialog()
    {
        for (const bool closing : {false, true}) {
            Remote remote;
            remote.drive([&](WindowDriver& window) {
                // Either the dialog is closed or the phone drops its connection while the bit is
                // on. In both cases the second write must still happen, or the output would stay
                // switched.
                remote.duringThePulse(window, [&] { closing ? window.click("okButton") : remote.phone.abort(); });
            });
            QCOMPARE(configWord(remote.bench.device()), 0);
        }
    }

    void aSecondClientReplacesTheFirstButNotAsTheOneWhoAsked()
    {
        Remote remote;
        QTcpSocket second;
        remote.drive([&](WindowDriver& window) {
            remote.duringThePulse(window, [&] { second.connectToHost(QHostAddress::LocalHost, remote.port); });
            QTRY_COMPARE(remote.phone.state(), QTcpSocket::UnconnectedState);
            // Without a tag the second client's own request can only fail. Its 00 therefore
            // differs from the 01 of the pulse, and receiving just 00 proves that the first
            // client's answer was not passed on to it.
            remote.bench.device().setTagPresent(false);
            second.write(hexBytes("01"));
            QTRY_VERIFY_WITH_TIMEOUT(second.bytesAvailable() > 0, PatienceMs);
            QCOMPARE(second.readAll().toHex(), "00");
        });
    }

    void theButtonsWorkWithoutThePort()
    {
        QTcpServer occupant;
        // Takes a free port and keeps it for the whole test, so the dialog that is given the same
        // port cannot listen on it.
        QVERIFY(occupant.listen(QHostAddress::LocalHost));
        Bench bench(passiveReader().withTag(nxpTag()));
        CNxpiPhoneRemote dialog(nullptr, occupant.serverPort());
        driveExec(
            dialog, [&] { return dialog.exec(bench.reader(), bench.tagId()); },
            [&](WindowDriver& window) {
                QCOMPARE(window.pane(), "Listen did not succeed");
                window.click("command2Button");
                QCOMPARE(writtenWords(bench.device()), QStringList({"0800", "0800"}));
            });
        // No script runs here to close the dialog, so exec has to turn the active reader down by
        // itself and return. The temporary Bench lives until the whole comparison is done.
        QCOMPARE(dialog.exec(Bench(activeReader()).reader(), bench.tagId()), QDialog::Rejected);
    }
};

VESMIRA_TEST(PhoneRemoteTest)
#include "PhoneRemoteTest.moc"
