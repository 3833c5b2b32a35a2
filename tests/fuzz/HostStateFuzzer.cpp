// Any bytes a host hands back as saved state: the processor takes what it can, keeps every parameter in range, and
// what it then saves restores to the same bytes.
#include "FuzzTarget.h"
#include "FuzzedProcessor.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& processor = fuzzedProcessor();
    processor.restoreState (data, (int) size, false);
    requireParametersInRange (processor);
    if (processor.getEqPage() != 0 && processor.getEqPage() != 1)
        std::abort();
    requireStableRoundTrip (processor, false);
    return 0;
}
