#include "TypeChangeFade.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace halvane
{

void TypeChangeFade::prepare (float sampleRate)
{
    length = std::max (1, static_cast<int> (std::lround (kSeconds * sampleRate)));
    remaining = 0;
}

void TypeChangeFade::apply (float* out, int numFrames, int numChannels)
{
    constexpr double kPi = 3.14159265358979323846;
    const auto channels = static_cast<std::size_t> (numChannels);
    for (std::size_t j = 0; j < static_cast<std::size_t> (numFrames); ++j)
    {
        // Sample p of the fade takes the half cosine at its middle, (p + 0.5) / length, so the gains run
        // symmetrically from just under 1 to just over 0 and the cleared network's first sample follows at 0.
        const int p = length - remaining;
        const auto gain = static_cast<float> (0.5 * (1.0 + std::cos (kPi * (static_cast<double> (p) + 0.5) / length)));
        for (std::size_t c = 0; c < channels; ++c)
            out[j * channels + c] *= gain;
        --remaining;
    }
}

} // namespace halvane
