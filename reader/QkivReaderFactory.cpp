/*
 * Turns an open connection into the reader object that fits the device behind it. createReader()
 * wraps the device in a protocol handler, asks for the type number through it, and picks a maker
 * by the family found in that number. Passive readers are then looked up in a table by
 * application, active ones told apart by a single comparison. The handler moves along this path
 * into the reader, so the connection that answered the query is the one the reader keeps.
 */
#include "QkivReaderFactory.h"

#include "QkivKivScanner.h"
#include "QkivKivTeskDirectModeReader.h"
#include "QkivKivVornFemtorReader.h"
#include "QkivKivVornHidKeyboardReader.h"
#include "QkivKivVornI2CtoUARTbridgeReader.h"
#include "QkivKivVornPlovarReader.h"
#include "QkivKivVornPrandelAppReader.h"
#include "QkivKivVornQuarvelDiagReader.h"
#include "QkivKivVornStennicReader.h"
#include "QkivKivVornZORVBuzzerAppReader.h"

using namespace QkivGlobal;

namespace {

using Handler = std::unique_ptr<QkivProtocolHandlerKIV>;

// A reader that has just been plugged in may still be starting.
constexpr int MaxTypeRequests = 5;

std::optional<quint32> askForType(QkivProtocolHandlerKIV& handler)
{
    // A failed reply and a payload that is not exactly one quint32 each use up one of the five
    // tries: three or five bytes leave type at 0 and the loop goes on. A removed device ends it
    // early.
    for (int attempt = 0; attempt < MaxTypeRequests && !handler.deviceRemoved(); ++attempt) {
        const QkivReply reply = handler.request(Kiv::Command::GetReaderType);
        if (quint32 type = 0; reply.ok() && QkivPayload::unpack(reply.payload, type) == RES_OK)
            return type;
    }
    return std::nullopt;
}

// Gives the reader classes in the table one common signature, so that PassiveApplications can hold
// plain function pointers.
template <typename Reader>
std::unique_ptr<QkivKivReader> make(Handler handler)
{
    return std::make_unique<Reader>(std::move(handler));
}

constexpr std::pair<ApplicationId, std::unique_ptr<QkivKivReader> (*)(Handler)> PassiveApplications[] = {
    {APP_VORN_SCANNER, make<QkivKivScanner>},
    {APP_VORN_QUARVEL_DIAG, make<QkivKivVornQuarvelDiagReader>},
    {APP_VORN_FEMTOR, make<QkivKivVornFemtorReader>},
    {APP_VORN_I2C_BRIDGE, make<QkivKivVornI2CtoUARTbridgeReader>},
    {APP_VORN_HID_KEYBOARD, make<QkivKivVornHidKeyboardReader>},
    {APP_VORN_PLOVAR, make<QkivKivVornPlovarReader>},
    {APP_VORN_STENNIC, make<QkivKivVornStennicReader>},
    {APP_VORN_ZORV_BUZZER, make<QkivKivVornZORVBuzzerAppReader>},
    {APP_VORN_PRANDEL, make<QkivKivVornPrandelAppReader>},
};

std::unique_ptr<QkivKivReader> makePassive(Handler handler, quint32 readerType)
{
    for (const auto& [application, makeReader] : PassiveApplications) {
        if (application == applicationId(readerType))
            return makeReader(std::move(handler));
    }
    // A VORN reader whose application is not in the table gets the general class instead of being
    // refused.
    return make<QkivKivVornReader>(std::move(handler));
}

std::unique_ptr<QkivKivReader> makeActive(Handler handler, quint32 readerType)
{
    if (applicationId(readerType) == APP_TESK_DIRECT_MODE)
        return std::make_unique<QkivKivTeskDirectModeReader>(std::move(handler), readerModule(readerType));
    return std::make_unique<QkivKivTeskReader>(std::move(handler), readerModule(readerType));
}

} // namespace

std::unique_ptr<QkivKivReader> QkivReaderFactory::createReader(std::unique_ptr<QIODevice> device, DeviceType type)
{
    auto handler = std::make_unique<QkivProtocolHandlerKIV>(device.release(), type);
    const std::optional<quint32> readerType = askForType(*handler);
    if (readerType && isVORN(*readerType))
        return makePassive(std::move(handler), *readerType);
    if (readerType && isTESK(*readerType))
        return makeActive(std::move(handler), *readerType);
    return nullptr;
}
