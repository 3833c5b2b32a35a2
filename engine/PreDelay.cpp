#include "PreDelay.h"

#include <algorithm>

namespace halvane
{

Float4 PreDelay::usableDelay (Float4 d) const
{
    // Under one sample the read would take the slot about to be overwritten, the input of a whole line ago: treat
    // it as no delay. Above the line the read would leave the storage. max() also turns a NaN lane into 0.
    Float4 limited = min (max (d, zero()), splat (static_cast<float> (size - 1)));
    selectIfLess (limited, limited, one(), zero());
    return limited;
}

void PreDelay::setTapDelay (int tap, Float4 d)
{
    tapDelay[tap] = d;
    TapSplit& s = splits[tap];
    s.none = allZero (d);
    const Float4 whole = truncate (d);
    s.whole = static_cast<int> (lane (whole, 0));
    s.frac = d - whole;
    s.oneMinusFrac = one() - s.frac;
}

Float4 PreDelay::tapOutput (int tap, Float4 x) const
{
    const TapSplit& s = splits[tap];
    if (s.none)
        return x * tapGain[tap];
    // every lane has the same delay, so the lanes of one slot are read together
    int at = writeIndex - s.whole;
    at += at < 0 ? size : 0;
    const int before = at > 0 ? at - 1 : size - 1;
    const Float4 v = storage[static_cast<std::size_t> (at)];
    const Float4 last = storage[static_cast<std::size_t> (before)];
    return (s.oneMinusFrac * v + s.frac * last) * tapGain[tap];
}

Float4 PreDelay::tick (Float4 x)
{
    Float4 result;
    if (fadeRemaining > 0)
    {
        --fadeRemaining;
        const Float4 t = splat (static_cast<float> (fadeRemaining)) * fadeStep;
        tapGain[1 - activeTap] = t;
        tapGain[activeTap] = one() - t;
        result = tapOutput (0, x) + tapOutput (1, x);
    }
    else if (zeroDelay)
        result = tapGain[0] * x + tapGain[1] * x;
    else
        result = tapOutput (0, x) + tapOutput (1, x);
    write (x);
    advanceWrite();
    return result;
}

void PreDelay::tickRun (const Float4* x, Float4* out, int count)
{
    if (fadeRemaining > 0 || zeroDelay || splits[0].none || splits[1].none)
    {
        for (int n = 0; n < count; ++n)
            out[n] = tick (x[n]);
        return;
    }
    // Both taps read whole slots at fixed distances behind the write index. The copy of each slot a line further on
    // spares the wrap of the read positions: tap t reads slots (writeIndex + size - whole) and the one before it,
    // which hold what tapOutput reads.
    const Float4 rest0 = splits[0].oneMinusFrac, frac0 = splits[0].frac, gain0 = tapGain[0];
    const Float4 rest1 = splits[1].oneMinusFrac, frac1 = splits[1].frac, gain1 = tapGain[1];
    for (int n = 0; n < count;)
    {
        const int run = std::min (count - n, size - writeIndex);
        Float4* slots = storage.get() + writeIndex;
        const Float4* tap0 = slots + size - splits[0].whole;
        const Float4* tap1 = slots + size - splits[1].whole;
        for (int k = 0; k < run; ++k)
        {
            const Float4 in = x[n + k];
            const Float4 a = (rest0 * tap0[k] + frac0 * tap0[k - 1]) * gain0;
            const Float4 b = (rest1 * tap1[k] + frac1 * tap1[k - 1]) * gain1;
            out[n + k] = a + b;
            slots[k] = in;
            slots[k + size] = in;
        }
        n += run;
        writeIndex += run;
        if (writeIndex == size)
            writeIndex = 0;
    }
}

void PreDelay::startCrossfade (Float4 newDelay)
{
    const Float4 d = usableDelay (newDelay);
    zeroDelay = allZero (d);
    activeTap = 1 - activeTap;
    setTapDelay (activeTap, d);
    tapGain[activeTap] = zero();
    fadeRemaining = kFadeLength;
}

void PreDelay::setTime (Float4 newDelay)
{
    const Float4 d = usableDelay (newDelay);
    zeroDelay = allZero (d);
    setTapDelay (0, d);
    setTapDelay (1, d);
    tapGain[activeTap] = one();
    tapGain[1 - activeTap] = zero();
}

} // namespace halvane
