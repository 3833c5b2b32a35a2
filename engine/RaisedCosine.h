#pragma once

#include "EngineConstants.h"

#include <cmath>

namespace halvane
{

/** Gain of sample p (0 .. length - 1) of a half-cosine fade over length samples, taken at the sample's middle,
    (p + 0.5) / length: a fade-out runs symmetrically from just under 1 to just over 0, a fade-in the other way, and
    the two are mirror images. Its spectrum stays within about 2 / (length / rate) Hz of what it fades, so a fade of
    a few milliseconds adds nothing audible at high frequencies. */
inline float raisedCosineGain (int p, int length, bool rising)
{
    const double c = std::cos (kPi * (static_cast<double> (p) + 0.5) / length);
    return static_cast<float> (0.5 * (rising ? 1.0 - c : 1.0 + c));
}

} // namespace halvane
