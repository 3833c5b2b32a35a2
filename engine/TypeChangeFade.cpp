#include "TypeChangeFade.h"

#include "RaisedCosine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace halvane
{

void TypeChangeFade::prepare (float sampleRate)
{
    length = std::max (1, static_cast<int> (std::lround (kSeconds * sampleRate)));
    remaining = fadeInRemaining = 0;
}

void TypeChangeFade::apply (float* out, int numFrames, int numChannels)
{
    const auto channels = static_cast<std::size_t> (numChannels);
    for (std::size_t j = 0; j < static_cast<std::size_t> (numFrames); ++j)
    {
        // Sample p of the fade takes the half cosine at its middle, (p + 0.5) / length, so the gains run
        // symmetrically from just under 1 to just over 0 and the cleared network's first sample follows at 0.
        const float gain = raisedCosineGain (length - remaining, length, false);
        for (std::size_t c = 0; c < channels; ++c)
            out[j * channels + c] *= gain;
        --remaining;
    }
}

void TypeChangeFade::applyFadeIn (Float4* frames, int count)
{
    for (int j = 0; j < count && fadeInRemaining > 0; ++j, --fadeInRemaining)
        frames[j] = frames[j] * splat (raisedCosineGain (length - fadeInRemaining, length, true));
}

} // namespace halvane
