#include "PreDelay.h"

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
