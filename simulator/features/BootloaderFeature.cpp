/*
 * Plays the reader's side of an upload over the single Bootloader command. Each frame is counted,
 * then either struck by a scheduled fault or handed to takeFrame(), where a start frame opens the
 * upload and data frames are stored while their flow value matches m_flow. The data that completes
 * the image changes the shared identity and schedules the restart. Data that comes without an
 * upload is answered RESET.
 */
#include "BootloaderFeature.h"

#include <QtEndian>

namespace Sim {

using namespace Kiv::UploadFrames;
using QkivGlobal::NoRevision;

namespace {

constexpr int RestartDelayMs = 10;

} // namespace

BootloaderFeature::BootloaderFeature(SimulatedDevice& device)
    : DeviceFeature(device)
{
    serve(Command::Bootloader, &BootloaderFeature::serveFrame);
    device.console().add("upload-fault", {"action", "call"}, "spoil a frame of the next upload",
                         [this](ScriptFields& arguments, QStringList&) {
                             static const QMap<QString, Fault> Actions = {
                                 {"repeat", Fault::Repeat},  {"error", Fault::Error},  {"reset", Fault::Reset},
                                 {"lose", Fault::LostReply}, {"bad", Fault::BadReply}, {"finish", Fault::Finish},
                                 {"ahead", Fault::Ahead}};
                             addFault(arguments.require("action").oneOf(Actions), arguments.require("call").as<int>());
                         });
}

void BootloaderFeature::configure(ScriptFields& fields)
{
    fields.read("firstFlow", firstFlow);
    // The flow value wraps to 0 after lastFlow, so the choice is whether MaxFlow itself is used.
    if (const auto value = fields.take("lastFlow"))
        lastFlow = value->integer(MaxFlow - 1, MaxFlow);
}

void BootloaderFeature::describe(QStringList& lines) const
{
    lines << QString("uploadedBytes %1").arg(m_received.size());
}

DeviceReply BootloaderFeature::serveFrame(QkivByteReader& request)
{
    if (identity().system != QkivGlobal::SYSTEM_BOOTLOADER)
        return Status::Refused;
    // Extracting the entry makes a fault strike once. With m_calls at 4, addFault(fault, 2) stores
    // key 6 and hits the second frame from then on. Requests refused above are not counted.
    const auto fault = m_faults.extract(++m_calls);
    return fault ? strike(fault.mapped(), request.rest()) : takeFrame(request.rest());
}

DeviceReply BootloaderFeature::strike(Fault fault, const QByteArray& frame)
{
    switch (fault) {
    case Fault::Repeat:
        // OK cannot ask for the start frame again.
        return answer(frame.startsWith(StartMark) ? FlagError : FlagOk);
    case Fault::Error:
        return answer(FlagError);
    case Fault::Reset:
        m_upload.reset();
        return answer(FlagReset);
    case Fault::LostReply:
        takeFrame(frame);
        return DeviceReply::none();
    case Fault::Finish:
        takeFrame(frame);
        return answer(FlagFinish);
    case Fault::Ahead: {
        const DeviceReply reply = takeFrame(frame);
        // After data with flow 3, takeFrame() has moved m_flow to 4 and answered with it, so both
        // payloads match; the extra step then makes the answer 5.
        if (reply.payload != answer(FlagOk).payload) // only an OK runs ahead
            return reply;
        stepFlow();
        return answer(FlagOk);
    }
    case Fault::BadReply:
        break;
    }
    return takeFrame(frame).payload.replace(0, 1, QByteArray(1, 0));
}

DeviceReply BootloaderFeature::takeFrame(const QByteArray& frame)
{
    QkivByteReader fields(frame);
    const quint8 mark = fields.u8();
    const quint8 flow = fields.u8();
    // A finished upload stores nothing more, and even a start frame is refused until the upload is
    // forgotten.
    if (m_upload && m_upload->finished)
        return mark == StartMark ? Status::Refused : answer(FlagFinish);
    if (mark == StartMark && frame.size() == StartFrameSize)
        return takeStartFrame(frame);
    if ((mark != DataMark && mark != ControlMark) || fields.remaining() == 0 || fields.remaining() > DataSize)
        return Status::InvalidArgument;
    if (!m_upload)
        return answer(FlagReset);

    // An error frame, or data sent twice, only learns the flow value.
    if (mark == DataMark && flow == m_flow)
        takeData(fields.rest());
    return answer(m_upload->finished ? FlagFinish : FlagOk);
}

DeviceReply BootloaderFeature::takeStartFrame(const QByteArray& frame)
{
    QkivByteReader fields(frame.mid(1));
    // The start frame's words have the opposite byte order to the one u32() reads. Each call
    // consumes the next word, so the order of the calls is the layout of the frame.
    const auto word = [&fields] { return qbswap(fields.u32()); };
    if (word() != identity().hardwareRevision)
        return Status::Refused;

    Upload upload;
    upload.softwareRevision = word();
    upload.readerType = word();
    word(); // zeros
    upload.bodyLength = word();
    upload.note = GeneratedImage::Note::fromBytes(fields.rest());
    // This happens at the start frame, so a firmware upload that breaks off leaves the reader
    // without a software revision. A bootloader image leaves the firmware's revision alone.
    if (upload.softwareRevision != NoRevision)
        identity().softwareRevision = NoRevision; // the old firmware is erased

    m_upload = upload;
    m_received.clear();
    m_flow = firstFlow;
    return answer(FlagOk);
}

void BootloaderFeature::takeData(const QByteArray& data)
{
    m_received += data;
    stepFlow();

    const quint32 size = m_received.size();
    // With a note the total alone decides. Without one the last frame must also be shorter than
    // DataSize, so a full frame does not finish the image even when bodyLength is reached.
    m_upload->finished =
        m_upload->note ? size >= m_upload->note->uploadSize : data.size() < DataSize && size >= m_upload->bodyLength;
    if (m_upload->finished)
        install();
}

void BootloaderFeature::install()
{
    const bool isFirmware = m_upload->softwareRevision != NoRevision;
    if (isFirmware) {
        identity().softwareRevision = m_upload->softwareRevision;
        identity().typeWord = m_upload->readerType;
    } else if (m_upload->note) {
        identity().bootloaderRevision = m_upload->note->revision;
    }
    // restart() drops the link, so restarting at once would cut off the answer to this last data
    // frame.
    device().after(RestartDelayMs, [this, isFirmware] {
        device().restart(isFirmware ? QkivGlobal::SYSTEM_FIRMWARE : QkivGlobal::SYSTEM_BOOTLOADER);
    });
}

DeviceReply BootloaderFeature::answer(Flag flag) const
{
    return controlFrame(m_flow, flag);
}

} // namespace Sim
