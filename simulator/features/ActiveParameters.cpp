#include "ActiveParameters.h"

#include "ParameterFeature.h"
#include "QkivParameters.h"
#include "SimulatedTag.h"

namespace Sim {

ActiveParameters::ActiveParameters(SimulatedDevice& device)
    : DeviceFeature(device)
{
    using namespace Kiv::TeskParameter;
    auto& parameters = device.feature<ParameterFeature>();
    parameters.defineSetting({SendRssi, hexBytes("01")});
    parameters.defineSetting({DifsInterval, hexBytes("000A")});
    parameters.defineSetting({SifsInterval, hexBytes("0002")});
    parameters.defineSetting({MaxBackoffInterval, hexBytes("0032")});
    parameters.defineSetting({MaxTxRetries, hexBytes("0003")});
    parameters.defineSetting({DeviceAddress, hexBytes("01")});
    parameters.definePermanent({FrequencyOffset, hexBytes("000000")});
}

} // namespace Sim
