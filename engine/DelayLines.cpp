/*
 * Sizes and sets up the mirrored four-lane delay line, the multi-tap line with its extra float
 * buffer, and the damped comb's decay gain and loop lowpass. Each setSize reallocates, then
 * reapplies the stored delays so their read offsets fit the new length. setDelay and setTapDelays
 * split each lane's delay into a whole slot offset and a fraction for linear interpolation.
 */
#include "DelayLines.h"

#include "EngineConstants.h"
#include "Float4Maths.h"

#include <algorithm>

namespace halvane
{

namespace
{
// Above half the rate the loop lowpass folds back; 0.49 leaves every setting up to 20 kHz at 44.1 kHz untouched.
constexpr float kHighestDampingFrequency = 0.49f;
} // namespace

bool DelayLine::setSize (int n)
{
    storage = allocateLanes (2 * static_cast<std::size_t> (n));
    size = storage != nullptr ? n : 0;
    delay = min (delay, splat (static_cast<float> (size - 1)));
    writeIndex = 0;
    if (storage == nullptr)
        return false;
    setDelay (delay);
    return true;
}

void DelayLine::setDelay (Float4 d)
{
    delay = d;
    selectIfLessEqual (delay, delay, zero(), zero());
    // a whole delay beyond the line would read outside it
    delay = min (delay, splat (static_cast<float> (std::max (size - 1, 0))));
    const Float4 whole = truncate (delay);
    const LaneIndices w = indicesOf (whole);
    const int wholes[4] = { w.i0, w.i1, w.i2, w.i3 };
    int before[4];
    for (int k = 0; k < 4; ++k)
    {
        // This is the byte offset from the start of slot writeIndex into the upper copy. For size
        // 100, whole 3 and lane 2 it is 16 x 97 + 8 = 1560, slot writeIndex + 97, which the mirror
        // keeps in bounds.
        readOffsets[k] =
            static_cast<int> (sizeof (Float4)) * (size - wholes[k]) + k * static_cast<int> (sizeof (float));
        // One slot (16 bytes) before that read, so lastRead starts as the older neighbour the
        // interpolation blends in.
        before[k] = readOffsets[k] - static_cast<int> (sizeof (Float4));
    }
    lastRead = readAt (before);
    frac = delay - whole;
    oneMinusFrac = one() - frac;
}

void DelayLine::clear()
{
    for (std::size_t i = 0; i < 2 * static_cast<std::size_t> (size); ++i)
        storage[i] = zero();
    writeIndex = 0;
    setDelay (delay);
}

void MultiTapDelay::setTapDelays (const Float4* delays, int count)
{
    tapCount = count;
    for (int i = 0; i < count; ++i)
    {
        tapDelays[i] = delays[i];
        Float4 d = delays[i];
        selectIfLessEqual (d, d, zero(), zero());
        // a whole delay beyond the line would read outside it
        const Float4 whole = min (truncate (d), splat (static_cast<float> (std::max (size - 1, 0))));
        const LaneIndices w = indicesOf (whole);
        splits[i].whole[0] = w.i0;
        splits[i].whole[1] = w.i1;
        splits[i].whole[2] = w.i2;
        splits[i].whole[3] = w.i3;
        splits[i].frac = d - truncate (d);
        splits[i].oneMinusFrac = one() - splits[i].frac;
    }
}

bool MultiTapDelay::setSize (int n)
{
    const bool sized = DelayLine::setSize (n);
    uniform.reset (sized ? static_cast<float*> (::operator new[](2 * static_cast<std::size_t> (n) * sizeof (float),
                                                                 std::align_val_t{ alignof (Float4) }, std::nothrow))
                         : nullptr);
    if (uniform == nullptr)
    {
        storage.reset();
        size = 0;
        return false;
    }
    // Recomputed from the stored delays because the whole parts are clamped to the new size.
    setTapDelays (tapDelays, tapCount);
    clear();
    return true;
}

void MultiTapDelay::clear()
{
    DelayLine::clear();
    std::fill (uniform.get(), uniform.get() + 2 * size, 0.0f);
    uniformTicks = size;
}

void DampedComb::setDecay (Float4 seconds)
{
    decayTime = seconds;
    const Float4 delaySeconds = delay / sampleRate;
    // This reduces to 10^(-3 t / seconds) for a loop delay of t seconds, so the loop is 60 dB down
    // after seconds. With t = 0.05 and seconds = 1 the gain is about 0.708.
    decayGain = exp4 (delaySeconds * splat (-3000.0f) / (seconds * splat (1000.0f)) * log4 (splat (10.0f)));
}

void DampedComb::setDamping (Float4 hz)
{
    const Float4 f = min (hz, sampleRate * kHighestDampingFrequency);
    const Float4 omega = kVecPi * kVecTwo * f / truncate (sampleRate);
    const Float4 k = kVecTwo - cos4 (omega);
    // At f = 0, k = 1 and feedbackCoef = -1, so inputCoef is 0. As f rises toward half the rate, k
    // grows toward 3 and feedbackCoef moves to about -0.17, letting more input pass.
    feedbackCoef = sqrt (k * k - one()) - k;
    inputCoef = feedbackCoef + one();
}

} // namespace halvane
