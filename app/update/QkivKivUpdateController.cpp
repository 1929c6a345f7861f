#include "QkivKivUpdateController.h"

#include "FirmwareImage.h"
#include "QkivByteReader.h"
#include "QkivByteWriter.h"
#include "QkivKivReader.h"
#include "QkivUploadFrames.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>

using namespace Kiv::UploadFrames;
using FirmwareImage::BodyOffset;

/// Where one upload stands.
struct QkivKivUpdateController::Upload
{
    QByteArray header;
    QByteArray image;
    bool started = false; ///< the bootloader has taken the start frame
    int index = 0;
    quint8 flow = 0;
    bool stopped = false; ///< a stop came before an error frame

    int lastIndex() const { return (image.size() - BodyOffset - 1) / DataSize; }
};

namespace {

constexpr int MaxErrorFrames = 4;
constexpr int QuickReplyMs = 20;
constexpr int TraceNumberWidth = 3;
constexpr auto NoFinishText = "Did not receive the FINISH flag - FAILED";
constexpr auto EarlyFinishText = "Received the FINISH flag before the last frame - FAILED";

/// By how many frames the bootloader is behind the host, or ahead of it if negative.
int framesBehind(quint8 expectedFlow, quint8 receivedFlow)
{
    // Some bootloaders go from 254 straight to 0.
    if (expectedFlow == MaxFlow && receivedFlow <= MaxFlow / 2)
        return receivedFlow;
    // The flow value wraps, so the shorter way round counts.
    return static_cast<qint8>(expectedFlow - receivedFlow);
}

QString padded(int number)
{
    return QString::number(number).rightJustified(TraceNumberWidth);
}

} // namespace

QkivKivUpdateController::QkivKivUpdateController(QkivKivReader* reader, QObject* parent)
    : QObject(parent)
    , QkivTraceModule("QkivKivUpdateController", _traceLevel)
    , m_targetReader(reader)
{
    m_exchanger.setMaxThreadCount(1);
}

QkivKivUpdateController::~QkivKivUpdateController() = default;

QkivKivUpdateController::Result QkivKivUpdateController::updateReader(const QByteArray& header, const QByteArray& image)
{
    if (header.size() != FirmwareImageHeader::Size)
        return InvalidHeader;
    m_running = true;
    if (image.size() <= BodyOffset) {
        trc(1, NoFinishText);
        return Failed;
    }

    Upload upload{header, image};
    while (true) {
        emit progressChanged(upload.index, upload.lastIndex());
        QCoreApplication::processEvents();
        if (!m_running)
            return Stopped;

        const auto reply = upload.started ? sendDataFrame(upload) : sendStartFrame(upload);
        if (!reply)
            return upload.stopped ? Stopped : Failed;
        trc(3, [&] { return "Received Reply Frame: " + reply->toHex(); });
        QCoreApplication::processEvents();
        if (const auto result = followReply(*reply, upload))
            return *result;
    }
}

QkivKivUpdateController::Result QkivKivUpdateController::updateReader(const QFileInfo& file)
{
    const auto image = readImage(file);
    return image ? updateReader(image->left(FirmwareImageHeader::Size), *image) : FileNotOpened;
}

QkivKivUpdateController::Result QkivKivUpdateController::updateReader(quint32 hardwareRevision,
                                                                      quint32 softwareRevision, quint32 readerType,
                                                                      const QFileInfo& file)
{
    const FirmwareImageHeader header{hardwareRevision, softwareRevision, readerType};
    const auto image = readImage(file);
    return image ? updateReader(header.toBytes(), *image) : FileNotOpened;
}

std::optional<QByteArray> QkivKivUpdateController::readImage(const QFileInfo& file) const
{
    auto image = FirmwareImage::readFile(file.absoluteFilePath());
    if (image)
        trc(2, "Opened file " + file.fileName());
    else
        warning("Failed to open the image file: " + file.absoluteFilePath());
    return image;
}

std::optional<QByteArray> QkivKivUpdateController::sendStartFrame(const Upload& upload)
{
    const QByteArray imageHead = upload.image.left(BodyOffset).mid(FirmwareImageHeader::Size);
    const QByteArray frame = QkivByteWriter().u8(StartMark).raw(upload.header).u32(0).raw(imageHead).bytes();
    trc(1, "Sending Start Frame");
    trc(3, [&] { return "Frame " + frame.toHex(); });
    return exchange(frame);
}

std::optional<QByteArray> QkivKivUpdateController::sendDataFrame(Upload& upload)
{
    const QByteArray data = upload.image.mid(BodyOffset + upload.index * DataSize, DataSize);
    const QByteArray frame = QkivByteWriter().u8(DataMark).u8(upload.flow).raw(data).bytes();
    trc(1, [&] {
        return QString("Sending Frame %1 / %2 - %3")
            .arg(padded(upload.index), padded(upload.lastIndex()), padded(upload.flow));
    });
    trc(3, [&] { return "Frame " + frame.toHex(); });

    auto reply = exchange(frame);
    // The answer to the error frame tells whether the data had arrived.
    for (int tries = 0; !reply && tries < MaxErrorFrames; ++tries) {
        if (!m_running) {
            upload.stopped = true;
            return std::nullopt;
        }
        reply = exchange(controlFrame(upload.flow, FlagError));
    }
    return reply;
}

std::optional<QByteArray> QkivKivUpdateController::exchange(const QByteArray& frame)
{
    QByteArray reply;
    if (!m_targetReader || awaitExchange(*m_targetReader, reply, frame) != QkivGlobal::RES_OK)
        return std::nullopt;
    return reply;
}

QkivGlobal::Result QkivKivUpdateController::awaitExchange(QkivKivReader& reader, QByteArray& reply,
                                                          const QByteArray& frame)
{
    // Whoever lets go of the reader meanwhile, it stays until the exchange is over.
    const std::shared_ptr<QkivReaderInterface> alive = reader.weak_from_this().lock();
    if (!alive)
        return reader.bootloader(reply, frame); // nobody shares it, so nothing could keep it for the exchanger

    QEventLoop loop;
    QkivGlobal::Result result = QkivGlobal::RES_ERROR;
    m_exchanger.start([&] {
        result = reader.bootloader(reply, frame);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Most replies come sooner than the window would notice.
    if (m_exchanger.waitForDone(QuickReplyMs))
        return result;
    loop.exec();
    // The loop also ends when the application quits; the exchange uses what lives here.
    m_exchanger.waitForDone();
    return result;
}

std::optional<QkivKivUpdateController::Result> QkivKivUpdateController::followReply(const QByteArray& reply,
                                                                                    Upload& upload) const
{
    QkivByteReader fields(reply);
    const quint8 mark = fields.u8();
    const quint8 flow = fields.u8();
    const quint8 flag = fields.u8();
    if (!fields.ok() || mark != ControlMark) {
        trc(1, "Invalid Bootloader reply - FAILED");
        return Failed;
    }

    switch (flag) {
    case FlagOk:
        if (!followOk(flow, upload))
            return Failed;
        break;
    case FlagFinish:
        trc(1, "Received Frame - Flag FINISH");
        // Only the last data frame completes the image; FINISH to any other leaves part of it unwritten.
        if (!upload.started || upload.index != upload.lastIndex()) {
            trc(1, EarlyFinishText);
            return Failed;
        }
        trc(1, QString(" Count transmitted frames: %1").arg(upload.index));
        trc(1, QString(" Transmitted data bytes: %1").arg(upload.image.size()));
        trc(1, "Update successful!");
        return Succeeded;
    case FlagError:
        trc(1, "Received Frame - Flag ERROR");
        trc(1, QString(" Restarting with frame %1").arg(upload.index));
        break;
    case FlagReset:
        trc(1, "Received Frame - Flag RESET");
        trc(1, " Restarting with frame 0");
        upload.index = 0;
        upload.started = false;
        break;
    default: // the same frame goes out again
        break;
    }

    if (upload.index <= upload.lastIndex())
        return std::nullopt;
    trc(1, NoFinishText);
    return Failed;
}

bool QkivKivUpdateController::followOk(quint8 receivedFlow, Upload& upload) const
{
    bool ahead = false;
    if (upload.started) {
        const quint8 expectedFlow = upload.flow + 1;
        const int behind = framesBehind(expectedFlow, receivedFlow);
        ahead = behind < 0;
        upload.index = std::max(0, upload.index + 1 - behind);
        if (receivedFlow != expectedFlow) {
            trc(1, "Flow Control does not match.");
            trc(1, QString("   LastFlow     = %1").arg(upload.flow));
            trc(1, QString("   ReceivedFlow = %1").arg(receivedFlow));
            trc(1, QString("   ExpectedFlow = %1").arg(expectedFlow));
            trc(1, QString("   CalcDiff     = %1").arg(behind));
        }
    }
    trc(1, [&] { return "Received Frame - Flag OK - " + padded(receivedFlow); });
    upload.started = true;
    upload.flow = receivedFlow;
    // The bootloader counts frames that were never sent, so the image would have gaps. Past the
    // last frame the upload ends as after any OK there.
    return !ahead || upload.index > upload.lastIndex();
}
