/*
 * Runs the update controller against a simulated bootloader and compares the frames it sends with
 * the replies it gets. An upload is a start frame followed by data frames of up to 240 bytes, each
 * with a flow number that the bootloader's last reply has asked for. UploadBench joins device,
 * reader and controller, and describe() turns the recorded frames into a short text to compare.
 * Some tests script each reply, others let the simulated bootloader answer and plant faults by
 * call number, where call 1 is the start frame. The last test mixes random faults over many
 * uploads.
 */
#include "QkivKivUpdateController.h"
#include "QkivKivVornReader.h"
#include "TestRunner.h"
#include "TraceRecorder.h"
#include "UpdateFixture.h"

#include <QRandomGenerator>
#include <QTimer>

using namespace Sim;
using Controller = QkivKivUpdateController;
using Fault = BootloaderFeature::Fault;

namespace {

const QString ImageName = "VORN-1-220-81000001.kiv";

/// Shared, as the reader manager keeps its readers, so that an exchange can keep the reader alive.
std::shared_ptr<QkivKivReader> openReader(SimulatedReader& device, uint timeOutMs)
{
    auto handler = std::make_unique<QkivProtocolHandlerKIV>(device.openPipe().release(), QkivGlobal::DEVICE_PIPE);
    handler->setTimeOut(timeOutMs);
    return std::make_shared<QkivKivVornReader>(std::move(handler));
}

/// A controller on a reader in its bootloader, with a reply time-out of the test's choice.
struct UploadBench
{
    // The flow numbers start at firstFlow and go back to 0 after lastFlow, which the random test
    // sets to 254 or 255.
    explicit UploadBench(quint8 firstFlow = 0, quint8 lastFlow = 255, uint timeOutMs = 1000)
        : device(passiveReader().inBootloader().with<BootloaderFeature>([=](BootloaderFeature& bootloader) {
            bootloader.firstFlow = firstFlow;
            bootloader.lastFlow = lastFlow;
        }))
        , reader(openReader(device, timeOutMs))
    {
    }

    Controller::Result upload(const GeneratedImage& image)
    {
        // The first 12 bytes are passed separately as the header, and again as part of the whole
        // image.
        return controller.updateReader(image.bytes.left(12), image.bytes);
    }
    QByteArrayList frames() const { return device.payloads(Command::Bootloader); }

    // The order matters: the reader is opened on the device and the controller gets a plain
    // pointer to the reader, so they are built in this order and destroyed in reverse.
    SimulatedReader device;
    std::shared_ptr<QkivKivReader> reader;
    Controller controller{reader.get()};
};

/// "S" for the start frame, "E" for the error frame, and "index/flow" for a data frame.
QString describe(const QByteArrayList& frames, const GeneratedImage& image)
{
    QStringList words;
    for (const QByteArray& frame : frames) {
        // The index comes from where the payload lies in the image, not from the order of sending.
        // A payload found at byte 480 and sent with flow 7 gives "2/7". The cast keeps flows above
        // 127 from printing as negative numbers.
        if (frame.startsWith('\x88'))
            words << QString("%1/%2").arg(image.uploadedBytes().indexOf(frame.mid(2)) / 240).arg(quint8(frame[1]));
        else
            words << (frame.startsWith('\x55') ? "S" : "E");
    }
    return words.join(' ');
}

} // namespace

/// Runs an upload whose bootloader falls silent at the first data frame, and acts while that waits.
Controller::Result uploadWithTheFirstDataFrameUnanswered(UploadBench& bench, const std::function<void()>& whileWaiting)
{
    // Call 1 is the start frame, so the silence begins with the first data frame and would also
    // cover any error frame after it.
    bench.device.addFault(CommandFault::on(Command::Bootloader).staySilent().fromCall(2));
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The count reaches 2 once the data frame is out. The timer can only fire then because the
        // waiting exchange runs the event loop. It is stopped first, so that the action happens
        // once.
        if (bench.device.count(Command::Bootloader) == 2) {
            poll.stop();
            whileWaiting();
        }
    });
    poll.start(1);
    return bench.upload(GeneratedImage(ImageName));
}

class UploadTest : public QObject
{
    Q_OBJECT

private slots:
    void sendsTheFramesByteForByte()
    {
        // One full data frame and a last one with a single byte.
        const GeneratedImage image(ImageName, 65 + 241);
        UploadBench bench(7);
        // Call 3 is that last data frame. Its exchange fails, so an error frame with the same flow
        // follows, and then the frame itself again.
        bench.device.addFault(CommandFault::on(Command::Bootloader).onCall(3));

        QCOMPARE(bench.upload(image), Controller::Succeeded);

        const QByteArray last = hexBytes("88 08") + image.bytes.right(1);
        // The start frame holds hardware revision 1, software revision 0x220, type 0x81000001 and
        // a zero, all little-endian, and then the image bytes 12 to 64.
        QCOMPARE(bench.frames(),
                 QByteArrayList({hexBytes("55 01000000 20020000 01000081 00000000") + image.bytes.mid(12, 53),
                                 hexBytes("88 07") + image.bytes.mid(65, 240), last, hexBytes("33 08 99"), last}));
    }

    void sendsNothingWithoutAWholeImage()
    {
        UploadBench bench;
        const QByteArray bytes = GeneratedImage(ImageName).bytes;
        // The header has to be exactly 12 bytes long; one more is as wrong as one less.
        for (const int size : {11, 13})
            QCOMPARE(bench.controller.updateReader(bytes.left(size), bytes), Controller::InvalidHeader);
        // The start frame takes the image up to byte 64, so even 65 bytes leave nothing for a data
        // frame.
        for (const int size : {12, 64, 65})
            QCOMPARE(bench.controller.updateReader(bytes.left(12), bytes.left(size)), Controller::Failed);
        QCOMPARE(bench.controller.updateReader(QFileInfo()), Controller::FileNotOpened);
        QCOMPARE(bench.controller.updateReader(1, 2, 3, QFileInfo("/missing.kiv")), Controller::FileNotOpened);
        QVERIFY(bench.frames().isEmpty());
    }

    void followsTheReplies_data()
    {
        // A reply is the mark 33, the flow wanted next and a flag: 66 for OK, 99 for an error, 0F
        // for a reset and F0 for FINISH. The image has three data frames, with the indexes 0 to 2.
        QTest::addColumn<QString>("replies"); // "-" is a failed exchange; FINISH follows the last
        QTest::addColumn<QString>("frames");
        QTest::addColumn<Controller::Result>("result");
        const auto ok = Controller::Succeeded;
        const auto failed = Controller::Failed;

        // The second 05 asks for the same flow again, so frame 0 is sent twice before 06 moves on
        // to frame 1.
        QTest::newRow("repeat") << "330566 330566 330666 330766"
                                << "S 0/5 0/5 1/6 2/7" << ok;
        QTest::newRow("repeat at 254") << "33FD66 33FE66 33FE66 33FF66"
                                       << "S 0/253 1/254 1/254 2/255" << ok;
        QTest::newRow("repeat at 255") << "33FE66 33FF66 33FF66 330066"
                                       << "S 0/254 1/255 1/255 2/0" << ok;
        // A bootloader may leave out 255, so 0 straight after 254 means the next frame and not one
        // too many.
        QTest::newRow("254 to 0") << "33FE66 330066 330066 330166"
                                  << "S 0/254 1/0 1/0 2/1" << ok;
        // From 0 back to 255 is one step back, so frame 0 is sent again.
        QTest::newRow("back over the wrap") << "33FF66 330066 33FF66 330066 330166"
                                            << "S 0/255 1/0 0/255 1/0 2/1" << ok;
        // Flow 16 after 32 would lie far before the start of the image. The upload begins again at
        // frame 0 and counts on from 16.
        QTest::newRow("back too far") << "332066 331066 331166 331266"
                                      << "S 0/32 0/16 1/17 2/18" << ok;
        QTest::newRow("ahead") << "330566 330766"
                               << "S 0/5" << failed;
        // After 255 only 0 can be next, so 1 skips a frame and ends the upload.
        QTest::newRow("ahead over the wrap") << "33FF66 330166"
                                             << "S 0/255" << failed;
        // An error repeats the frame just sent, be it the start frame or a data frame. The flow 77
        // in that reply is ignored.
        QTest::newRow("error") << "330099 330566 330666 337799 330766"
                               << "S S 0/5 1/6 1/6 2/7" << ok;
        // A reset leads back to the start frame and to index 0, and the flow goes on from whatever
        // the new reply names, here 9.
        QTest::newRow("reset") << "330566 330666 33000F 330966 330A66 330B66"
                               << "S 0/5 1/6 S 0/9 1/10 2/11" << ok;
        // The flag 11 is none of the known ones. The last frame is repeated with its old flow,
        // although the reply names 06.
        QTest::newRow("unknown flag") << "330566 330611 330666 330766"
                                      << "S 0/5 0/5 1/6 2/7" << ok;
        // The data frame and three error frames fail, and the answer to the fourth still saves the
        // upload. One more failure, as in the row "no error frame answered", ends it.
        QTest::newRow("fourth error frame") << "330566 - - - - 330666 330766"
                                            << "S 0/5 E E E E 1/6 2/7" << ok;
        QTest::newRow("finish for the last frame to its error frame") << "330566 330666 330766 -"
                                                                      << "S 0/5 1/6 2/7 E" << ok;
        QTest::newRow("no error frame answered") << "330566 - - - - -"
                                                 << "S 0/5 E E E E" << failed;
        // A failed start frame is followed by neither an error frame nor a second try.
        QTest::newRow("start frame fails") << "-"
                                           << "S" << failed;
        // The flag says FINISH, but a reply that does not begin with 33 counts for nothing.
        QTest::newRow("wrong mark") << "330566 3406F0"
                                    << "S 0/5" << failed;
        QTest::newRow("short reply") << "3305"
                                     << "S" << failed;
        // The fourth OK asks for a frame beyond the last one, and the FINISH queued behind it is
        // never fetched.
        QTest::newRow("no finish") << "330066 330166 330266 330366"
                                   << "S 0/0 1/1 2/2" << failed;
        // With no replies listed, the FINISH that is added to each row answers the start frame.
        QTest::newRow("finish to the start frame") << ""
                                                   << "S" << failed;
        QTest::newRow("finish before the last frame") << "330566 330666"
                                                      << "S 0/5 1/6" << failed;
        // All three frames had been sent, but the reset discards that, so a FINISH to the new
        // start frame comes too early.
        QTest::newRow("finish after a reset") << "330566 330666 330766 33000F"
                                              << "S 0/5 1/6 2/7 S" << failed;
    }

    void followsTheReplies()
    {
        QFETCH(QString, replies);
        const GeneratedImage image(ImageName, 65 + 3 * 240);
        UploadBench bench;
        int call = 0;
        // Skipping empty parts matters for the row without replies, which would otherwise begin
        // with an empty answer.
        const QStringList answers = replies.split(' ', Qt::SkipEmptyParts) << "3300F0";
        for (const QString& reply : answers) {
            const auto answer = reply == "-" ? DeviceReply(Status::Refused) : QByteArray::fromHex(reply.toLatin1());
            bench.device.addFault(CommandFault::on(Command::Bootloader).answer(answer).onCall(++call));
        }

        QTEST(bench.upload(image), "result");
        QTEST(describe(bench.frames(), image), "frames");
    }

    void stopsBeforeTheNextFrameAndStartsAfresh()
    {
        const GeneratedImage image(ImageName);
        UploadBench bench;
        // The signal comes before its frame is sent, so a stop at frame 2 leaves frame 1 as the
        // last one out.
        const auto stop = connect(&bench.controller, &Controller::progressChanged, [&](int frame, int last) {
            QCOMPARE(last, 3);
            if (frame == 2)
                bench.controller.stopCurrentUpdate();
        });
        QCOMPARE(bench.upload(image), Controller::Stopped);
        // Otherwise the second upload would be stopped at the same place. It has to begin with a
        // new start frame and must not see the earlier stop.
        disconnect(stop);
        QCOMPARE(bench.upload(image), Controller::Succeeded);
        QCOMPARE(describe(bench.frames(), image), "S 0/0 1/1 S 0/0 1/1 2/2 3/3");
    }

    void failsWhenTheReaderIsDeleted()
    {
        UploadBench bench;
        // Here the reader goes between two exchanges, at the signal for frame 1, and not during a
        // wait.
        connect(&bench.controller, &Controller::progressChanged, [&](int frame) {
            if (frame == 1)
                bench.reader.reset();
        });
        QCOMPARE(bench.upload(GeneratedImage(ImageName)), Controller::Failed);
    }

    void asksAgainWithTheErrorFrameAfterALostReply()
    {
        // The error frame waits its whole time too, though nothing has come since the lost reply.
        constexpr uint TimeOutMs = 200;
        const GeneratedImage image(ImageName);
        UploadBench bench(0, 255, TimeOutMs);
        // The bootloader has taken frame 0 and only its reply is lost. The answer to the error
        // frame asks for flow 1, so frame 0 is not sent twice.
        addUploadFault(bench.device, Fault::LostReply, 2);

        QCOMPARE(bench.upload(image), Controller::Succeeded);
        QCOMPARE(describe(bench.frames(), image), "S 0/0 E 1/1 2/2 3/3");
        QCOMPARE(uploadedBytes(bench.device), image.uploadedBytes());
    }

    void takesAStopWhileAFrameWaitsForItsReply()
    {
        // The window runs while the first data frame waits, and no error frame follows the stop.
        UploadBench bench;
        QCOMPARE(uploadWithTheFirstDataFrameUnanswered(bench, [&] { bench.controller.stopCurrentUpdate(); }),
                 Controller::Stopped);
        QCOMPARE(describe(bench.frames(), GeneratedImage(ImageName)), "S 0/0");
    }

    void survivesTheReaderWhileAFrameWaitsForItsReply()
    {
        // The upload keeps the reader until the exchange is over, and sends nothing after it.
        UploadBench bench;
        QCOMPARE(uploadWithTheFirstDataFrameUnanswered(bench, [&] { bench.reader.reset(); }), Controller::Failed);
        QCOMPARE(describe(bench.frames(), GeneratedImage(ImageName)), "S 0/0");
    }

    void endsWhenTheBootloaderCountsAFrameThatWasNotSent()
    {
        // It takes the first data frame as the first two, and then takes the frame that the host
        // would send as the last for the end of the image.
        const GeneratedImage image(ImageName);
        UploadBench bench(5);
        addUploadFault(bench.device, Fault::Ahead, 2);
        // Call 4 would be the last data frame if the host followed the skipped flow. The upload
        // ends after call 2, so this fault never comes into play.
        addUploadFault(bench.device, Fault::Finish, 4);
        const TraceRecorder trace;

        QCOMPARE(bench.upload(image), Controller::Failed);

        QCOMPARE(describe(bench.frames(), image), "S 0/5");
        QStringList said;
        for (const QString& line : trace.lines())
            said << line.section("| - ", 1);
        const int mismatch = said.indexOf("Flow Control does not match.");
        // After flow 5 the host expects 6 but receives 7, and the difference is 6 - 7 = -1.
        QCOMPARE(said.mid(mismatch, 5),
                 QStringList({"Flow Control does not match.", "   LastFlow     = 5", "   ReceivedFlow = 7",
                              "   ExpectedFlow = 6", "   CalcDiff     = -1"}));
        QVERIFY(!said.contains("Update successful!"));
    }

    void tracesAFlowAheadAsAnyOkBeforeItEnds_data()
    {
        QTest::addColumn<QString>("replies");
        QTest::addColumn<QStringList>("lastLines");
        // Both rows reach flow 6 before the reply with 8, so they share these lines.
        const QStringList mismatch = {"Flow Control does not match.", "   LastFlow     = 6",
                                      "   ReceivedFlow = 8",          "   ExpectedFlow = 7",
                                      "   CalcDiff     = -1",         "Received Frame - Flag OK -   8"};
        QTest::newRow("before the last frame") << "330666 330866" << mismatch;
        // Two steps on from index 1 give 3, beyond the last index 2, so the missing FINISH is
        // reported as well. In the first row two steps from index 0 give 2, which still exists.
        QTest::newRow("past the last frame")
            << "330566 330666 330866" << mismatch + QStringList("Did not receive the FINISH flag - FAILED");
    }

    void tracesAFlowAheadAsAnyOkBeforeItEnds()
    {
        QFETCH(QString, replies);
        QFETCH(QStringList, lastLines);
        const GeneratedImage image(ImageName, 65 + 3 * 240);
        UploadBench bench;
        int call = 0;
        for (const QString& reply : replies.split(' '))
            bench.device.addFault(
                CommandFault::on(Command::Bootloader).answer(QByteArray::fromHex(reply.toLatin1())).onCall(++call));
        const TraceRecorder trace;

        QCOMPARE(bench.upload(image), Controller::Failed);

        QStringList said;
        for (const QString& line : trace.lines()) {
            // Other sources also write to the trace, and their lines would break up the expected
            // sequence.
            if (line.contains("QkivKivUpdateController"))
                said << line.section("| - ", 1);
        }
        const int mismatch = said.indexOf("Flow Control does not match.");
        QVERIFY2(mismatch >= 0, qUtf8Printable(said.join('\n')));
        // Takes everything up to the end, so the comparison also shows that no further line
        // follows.
        QCOMPARE(QStringList(said.mid(mismatch)), lastLines);
    }

    void neverSucceedsWithOtherBytes()
    {
        constexpr int Uploads = 200;
        // 99,935 bytes after the first 65 make 417 data frames, 418 calls with the start frame.
        // Faults fall on calls 1 to 419, so they can hit any frame of a plain run.
        constexpr int Frames = 420;
        constexpr uint ShortTimeOutMs = 10;
        int successes = 0;
        for (int seed = 0; seed < Uploads; ++seed) {
            QRandomGenerator random(seed);
            const GeneratedImage image(ImageName, 100'000, seed);
            // The seed alone selects the kinds of fault, so a failing upload can be repeated from
            // its number. Seed 6, for example, has none of these four and gets only repeats,
            // errors and a reset, which the upload must survive.
            const bool losesReply = seed % 4 == 0;
            const bool spoilsReply = seed % 10 == 0;
            const bool finishesEarly = seed % 2 == 1;
            const bool runsAhead = seed % 5 == 2;
            // The first flow is at most 254 and so never above the last one. The short time-out is
            // kept for uploads that lose a reply, so that a slow machine does not make the others
            // fail.
            UploadBench bench(random.bounded(255), 254 + random.bounded(2), losesReply ? ShortTimeOutMs : 1000);
            const auto add = [&](Fault fault, int count) {
                while (count-- > 0)
                    addUploadFault(bench.device, fault, random.bounded(1, Frames));
            };
            add(Fault::Repeat, 40);
            add(Fault::Error, 10);
            // The conditions count as 0 or 1, so each adds at most one such fault.
            add(Fault::Reset, seed % 3 == 0);
            add(Fault::LostReply, losesReply);
            add(Fault::BadReply, spoilsReply);
            add(Fault::Finish, finishesEarly);
            add(Fault::Ahead, runsAhead);

            const Controller::Result result = bench.upload(image);

            const QByteArray place = "seed " + QByteArray::number(seed);
            if (result == Controller::Succeeded) {
                ++successes;
                QVERIFY2(uploadedBytes(bench.device) == image.uploadedBytes(), place);
            } else {
                // A failure is accepted only if a fault was planted that may end an upload, and no
                // result other than Failed will do.
                QVERIFY2(result == Controller::Failed && (losesReply || spoilsReply || finishesEarly || runsAhead),
                         place);
            }
        }
        // For information only; no minimum of successes is required.
        qInfo("%d of %d uploads succeeded", successes, Uploads);
    }
};

VESMIRA_TEST(UploadTest)
#include "UploadTest.moc"
