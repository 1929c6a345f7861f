#include "SettingsApplication.h"

#include "QkivReaderIdentity.h"

using namespace QkivGlobal;

namespace Sim {

namespace {
constexpr quint8 GetSettings = 0x00;
constexpr quint8 SetSettings = 0x01;
constexpr quint8 StartDetection = 0x10;
constexpr quint16 DongleKeyboardRevision = 2;
} // namespace

SettingsApplication::SettingsApplication(SimulatedDevice& device)
    : DeviceFeature(device)
{
    device.memory().changeAll([this](DeviceSettings& set) { set.records[Record] = factoryRecord(); });
    serve(Command::Application, &SettingsApplication::serveApplication);
}

void SettingsApplication::configure(ScriptFields& fields)
{
    if (const auto record = fields.take("applicationSettings"))
        device().memory().changeStored([&](DeviceSettings& set) { set.records[Record] = record->bytes(); });
}

void SettingsApplication::describe(QStringList& lines) const
{
    if (m_detecting)
        lines << "detecting on";
}

bool SettingsApplication::fitsRecord(const QByteArray& record) const
{
    return record.size() == factoryRecord().size();
}

DeviceReply SettingsApplication::serveOwn(quint8 code)
{
    const quint8 id = applicationId(identity().typeWord);
    if (code != StartDetection || (id != APP_VORN_PLOVAR && id != APP_VORN_STENNIC))
        return Status::UnknownCommand;
    m_detecting = true;
    return Status::Ok;
}

DeviceReply SettingsApplication::serveApplication(QkivByteReader& request)
{
    const quint8 code = request.u8();
    const QByteArray data = request.rest();
    if (!request.ok() || !(code == SetSettings ? fitsRecord(data) : data.isEmpty()))
        return Status::InvalidArgument;
    if (code == GetSettings)
        return settings().records[Record];
    if (code != SetSettings)
        return serveOwn(code);
    settings().records[Record] = data;
    return Status::Ok;
}

QByteArray SettingsApplication::factoryRecord() const
{
    QkivByteWriter record;
    switch (applicationId(identity().typeWord)) {
    case APP_VORN_QUARVEL_DIAG:
        record.flag(false).flag(true).u8(2).u16(0).blob(QByteArray::fromHex("E200")).u32(0).u16(1000).u16(10).u16(20);
        break;
    case APP_VORN_FEMTOR:
        record.flag(true).u16(1500);
        break;
    case APP_VORN_HID_KEYBOARD:
        record.u16(3).u16(750).flag(false).flag(true).u32(4000);
        break;
    case APP_VORN_PLOVAR:
        record.u8(3).u16(2000);
        break;
    case APP_VORN_STENNIC:
        record.u32(3000);
        break;
    case APP_VORN_ZORV_BUZZER:
        record.u16(4000);
        break;
    case APP_VORN_PRANDEL:
        record.u16(4000).flag(true).u16(80).flag(false).u16(120).u32(3000);
        if (applicationRevision(identity().softwareRevision) >= DongleKeyboardRevision)
            record.u16(3).u16(750).flag(false).flag(true).flag(true);
        break;
    default:
        break;
    }
    return record.bytes();
}

} // namespace Sim
