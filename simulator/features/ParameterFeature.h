#pragma once

#include "DeviceFeature.h"

namespace Sim {

/// One reader parameter. Without `read` or `write` the reader refuses that access.
struct DeviceParameter
{
    quint16 sinceKernel = 0;
    /// The reply's payload is the value alone.
    std::function<DeviceReply()> read;
    std::function<Status(const QByteArray& value)> write;
    /// The first kernel that no longer has it; 0 while every later one has it.
    quint16 droppedInKernel = 0;

    bool existsIn(quint16 kernel) const
    {
        return kernel >= sinceKernel && (droppedInKernel == 0 || kernel < droppedInKernel);
    }
};

/// Serves GetParameter and SetParameter from the parameters that other features define.
class ParameterFeature : public DeviceFeature
{
public:
    using Check = std::function<bool(const QByteArray& value)>;

    /// A parameter whose value lies in the settings.
    struct Setting
    {
        quint16 address = 0;
        QByteArray factoryValue;
        quint16 sinceKernel = 0;
        /// Without one, any value of the factory value's size is taken.
        Check accepts = nullptr;
    };

    explicit ParameterFeature(SimulatedDevice& device);

    void configure(ScriptFields& fields) override;
    void describe(QStringList& lines) const override;

    /// Replaces an earlier definition, as do the others.
    void define(quint16 address, DeviceParameter parameter) { m_parameters[address] = std::move(parameter); }
    void defineSetting(const Setting& setting);
    /// A written value is stored at once and outlives a factory reset.
    void definePermanent(const Setting& setting);

    /// Sets a value as if it had been written and saved, without any check.
    void preset(quint16 address, const QByteArray& value);

private:
    void presetChecked(const ScriptValue& address, const ScriptValue& value);
    void defineInSettings(const Setting& setting, bool permanent);
    const DeviceParameter* find(quint16 address) const;
    DeviceReply get(QkivByteReader& request);
    DeviceReply set(QkivByteReader& request);

    std::map<quint16, DeviceParameter> m_parameters;
};

} // namespace Sim
