// Any bytes applied as preset state (the first byte sets the bus mode): parameters stay in range, the bus mode is
// never changed, with it on Dry and Wet stay as they were, and preset state round-trips.
#include "FuzzTarget.h"
#include "FuzzedProcessor.h"
#include "ParameterTable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;

    auto& processor = fuzzedProcessor();
    const bool busMode = (data[0] & 1) != 0;
    processor.setBusMode (busMode);
    const auto& parameters = processor.getParameters();
    const auto dry = parameters[ParameterIndex::dry]->getValue();
    const auto wet = parameters[ParameterIndex::wet]->getValue();

    processor.restoreState (data + 1, (int) size - 1, true);

    requireParametersInRange (processor);
    if (processor.getBusMode() != busMode)
        std::abort();
    if (busMode &&
        (parameters[ParameterIndex::dry]->getValue() != dry || parameters[ParameterIndex::wet]->getValue() != wet))
        std::abort();
    requireStableRoundTrip (processor, true);
    return 0;
}
