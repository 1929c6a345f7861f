#include "DeviceIdentity.h"

#include "ScriptFields.h"

namespace Sim {
namespace {

void readText(ScriptFields& fields, const QString& key, QString& text)
{
    if (const auto value = fields.take(key)) {
        if (value->text().toUtf8().size() > DeviceIdentity::MaxTextSize)
            value->fail(QString("longer than %1 bytes").arg(DeviceIdentity::MaxTextSize));
        text = value->text();
    }
}

} // namespace

void DeviceIdentity::configure(ScriptFields& fields)
{
    fields.read("type", typeWord);
    fields.read("serial", serialNumber);
    fields.read("hardwareRevision", hardwareRevision);
    fields.read("softwareRevision", softwareRevision);
    fields.read("bootloaderRevision", bootloaderRevision);
    readText(fields, "name", name);
    readText(fields, "location", location);
    fields.read("gpioPins", gpioPins);
    fields.read("gpioOutputs", gpioOutputs);
    fields.read("gpioInputs", gpioInputs);
    if (const auto value = fields.take("antennas"))
        antennas = static_cast<quint8>(value->integer(1, MaxAntennas));
    if (const auto value = fields.take("system")) {
        system = value->oneOf<QkivGlobal::ReaderSystem>(
            {{"bootloader", QkivGlobal::SYSTEM_BOOTLOADER}, {"firmware", QkivGlobal::SYSTEM_FIRMWARE}});
    }
}

} // namespace Sim
