/*
 * Maps parameter addresses to read and write functions and answers the get and set commands by
 * calling them. Parameters whose value lies in the device settings get both functions from
 * defineInSettings; others bring their own through define. Lookups go through find, which hides
 * what the current kernel does not have. Values from a script or the console pass the same write
 * function as a host's, so a parameter has to be defined before it can be configured.
 */
#include "ParameterFeature.h"

#include "QkivBytes.h"
#include "QkivParameters.h"

namespace Sim {
namespace {

// The returned function holds copies of address and value, so it does not depend on the caller's
// references.
auto assigning(quint16 address, const QByteArray& value)
{
    return [=](DeviceSettings& settings) { settings.parameters.insert(address, value); };
}

} // namespace

ParameterFeature::ParameterFeature(SimulatedDevice& device)
    : DeviceFeature(device)
{
    serve(Command::GetParameter, &ParameterFeature::get);
    serve(Command::SetParameter, &ParameterFeature::set);
    device.console().add("parameter", {"address", "value"}, "set and store a parameter",
                         [this](ScriptFields& arguments, QStringList&) {
                             const ScriptValue address = arguments.require("address");
                             presetChecked(address, arguments.require("value"));
                         });
}

void ParameterFeature::configure(ScriptFields& fields)
{
    const auto object = fields.take("parameters");
    if (!object)
        return;
    ScriptFields values(*object);
    for (const QString& key : values.remainingKeys()) {
        const ScriptValue value = values.require(key);
        presetChecked(ScriptValue(key, value.place()), value);
    }
}

void ParameterFeature::describe(QStringList& lines) const
{
    const auto& values = settings().parameters;
    for (auto value = values.begin(); value != values.end(); ++value) {
        // This value ends in a password, which is cut off before the value is shown.
        const bool holdsPassword = value.key() == Kiv::VornParameter::PostDetectRead;
        const QByteArray shown = holdsPassword ? value->left(value->size() - Kiv::PasswordSize) : *value;
        // The settings also hold values of parameters that this kernel lacks; those are not
        // listed.
        if (find(value.key()))
            lines << QString::asprintf("parameter 0x%04X ", value.key()) + QkivGlobal::bytesToString(shown);
    }
}

void ParameterFeature::defineSetting(const Setting& setting)
{
    defineInSettings(setting, false);
}

void ParameterFeature::definePermanent(const Setting& setting)
{
    defineInSettings(setting, true);
}

void ParameterFeature::preset(quint16 address, const QByteArray& value)
{
    device().memory().changeStored(assigning(address, value));
}

void ParameterFeature::presetChecked(const ScriptValue& address, const ScriptValue& value)
{
    const auto number = address.as<quint16>();
    const DeviceParameter* parameter = find(number);
    if (!parameter || !parameter->write)
        address.fail("this reader has no such parameter to write");
    // The write is the check: when it returns Ok, the value is already in effect.
    if (parameter->write(value.bytes()) != Status::Ok)
        value.fail("the parameter does not take this value");
    // An ordinary setting's write changes only the current settings, so the stored copy is set
    // here too. A parameter that keeps its value elsewhere has no entry in the settings and is
    // left alone.
    if (settings().parameters.contains(number))
        preset(number, value.bytes());
}

void ParameterFeature::defineInSettings(const Setting& setting, bool permanent)
{
    // The factory value goes in even if the kernel lacks the parameter. The entry also tells
    // presetChecked that the value lies in the settings.
    device().memory().changeAll(assigning(setting.address, setting.factoryValue));
    const auto read = [this, address = setting.address] { return settings().parameters.value(address); };
    const auto write = [this, setting, permanent](const QByteArray& value) {
        // A check replaces the size test, so it has to test the size itself. Without one, a
        // factory value of 00 00FA means that any three bytes are taken.
        if (setting.accepts ? !setting.accepts(value) : value.size() != setting.factoryValue.size())
            return Status::InvalidArgument;
        const auto assign = assigning(setting.address, value);
        if (permanent)
            device().memory().changeAll(assign);
        else
            assign(settings());
        return Status::Ok;
    };
    define(setting.address, {setting.sinceKernel, read, write});
}

const DeviceParameter* ParameterFeature::find(quint16 address) const
{
    const auto found = m_parameters.find(address);
    return found == m_parameters.end() || !found->second.existsIn(identity().kernel()) ? nullptr : &found->second;
}

DeviceReply ParameterFeature::get(QkivByteReader& request)
{
    const quint16 address = request.u16();
    if (!request.complete())
        return Status::InvalidArgument;
    const DeviceParameter* parameter = find(address);
    if (!parameter)
        return Status::UnknownParameter;
    DeviceReply reply = parameter->read ? parameter->read() : Status::Refused;
    // A good reply carries the address and then the value as a blob. A failed one passes through
    // unchanged.
    if (reply.ok())
        reply.payload = QkivByteWriter().u16(address).blob(reply.payload).bytes();
    return reply;
}

DeviceReply ParameterFeature::set(QkivByteReader& request)
{
    // The address may be meaningless if the request is too short, so the result is used only after
    // complete(). A malformed request thus gets InvalidArgument whatever its address.
    const DeviceParameter* parameter = find(request.u16());
    const QByteArray value = request.blob();
    if (!request.complete())
        return Status::InvalidArgument;
    if (!parameter)
        return Status::UnknownParameter;
    return parameter->write ? parameter->write(value) : Status::Refused;
}

} // namespace Sim
