// The circular four-lane line: sizing, fractional delays and clearing.
#include "DelayLine.h"

#include "Float4Maths.h"

#include <algorithm>

namespace halvane
{

bool DelayLine::setSize (int n)
{
    storage = allocateLanes ((mirrored ? 2 : 1) * static_cast<std::size_t> (n));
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
    float before[4] = {};
    const float* lanes = reinterpret_cast<const float*> (storage.get());
    for (int k = 0; k < 4; ++k)
    {
        readOffsets[k] =
            static_cast<int> (sizeof (Float4)) * (size - wholes[k]) + k * static_cast<int> (sizeof (float));
        // the sample one slot older than the one the next tick reads, found in the lower copy
        if (size > 0)
            before[k] = lanes[4 * ((readSlot (k) + size - 1) % size) + k];
    }
    lastRead = fromLanes (before[0], before[1], before[2], before[3]);
    frac = delay - whole;
    oneMinusFrac = one() - frac;
}

void DelayLine::clear()
{
    for (std::size_t i = 0; i < storageSlots(); ++i)
        storage[i] = zero();
    writeIndex = 0;
    setDelay (delay);
}

} // namespace halvane
