/*
 * Registers the active family's parameters, six settings and one permanent value, with the
 * device's ParameterFeature as soon as it is made, and has no further part in serving them. A
 * ParameterFeature must have been added before it, or the lookup throws SimulatorError.
 */
#include "ActiveParameters.h"

#include "ParameterFeature.h"
#include "QkivParameters.h"
#include "SimulatedTag.h"

namespace Sim {

ActiveParameters::ActiveParameters(SimulatedDevice& device)
    : DeviceFeature(device)
{
    using namespace Kiv::TeskParameter;
    constexpr quint16 RadioKernel = 0x0006;
    auto& parameters = device.feature<ParameterFeature>();
    parameters.defineSetting({SendRssi, hexBytes("01")});
    parameters.defineSetting({DifsInterval, hexBytes("000A"), RadioKernel});
    parameters.defineSetting({SifsInterval, hexBytes("0002"), RadioKernel});
    parameters.defineSetting({MaxBackoffInterval, hexBytes("0032"), RadioKernel});
    parameters.defineSetting({MaxTxRetries, hexBytes("0003"), RadioKernel});
    parameters.defineSetting({DeviceAddress, hexBytes("01")});
    parameters.definePermanent({FrequencyOffset, hexBytes("000000")});
}

} // namespace Sim
