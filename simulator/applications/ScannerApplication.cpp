#include "ScannerApplication.h"

namespace Sim {

namespace {
constexpr quint8 SetMode = 0xB2;
constexpr quint8 SetText = 0xB6;
constexpr quint8 HighestMode = 2;
constexpr int TextSize = 16;
} // namespace

ScannerApplication::ScannerApplication(SimulatedDevice& device)
    : DeviceFeature(device)
{
    serve(Command::Application, &ScannerApplication::serveApplication);
}

void ScannerApplication::describe(QStringList& lines) const
{
    lines << QString("displayMode %1").arg(displayMode) << "displayText " + QString::fromLatin1(displayText);
}

DeviceReply ScannerApplication::serveApplication(QkivByteReader& request)
{
    const quint8 code = request.u8();
    if (code == SetText && request.remaining() == TextSize) {
        displayText = request.rest();
        return Status::Ok;
    }
    const quint8 mode = request.u8();
    if (code != SetMode || !request.complete() || mode > HighestMode)
        return Status::InvalidArgument;
    displayMode = mode;
    return Status::Ok;
}

} // namespace Sim
