// The early reflections' sums over a run with eight ticks in one Float8, compiled for AVX in a plain x86-64 file.
#include "EarlyReflectionsAvx.h"

#include "Float8.h"

#include <cstddef>

namespace halvane
{

namespace
{
/** One reflection's term for the eight ticks from n. */
HALVANE_AVX inline Float8 term (const ReflectionLane& r, Float8 rest, Float8 frac, Float8 gain, int n)
{
    const Float8 last = load8 (r.last + n);
    const Float8 v = load8 (r.at + n);
    return (rest * v + frac * last) * gain;
}

/** The sums of Blocks x 8 ticks from n: each reflection's coefficients loaded once for all of them. */
template <std::size_t Blocks>
HALVANE_AVX inline void sumBlocks (const ReflectionLane* reflections, int taps, Float4* out, int n)
{
    Float8 acc[Blocks][4];
    for (auto& block : acc)
        for (auto& lane : block)
            lane = zero8();
    for (int i = 0; i < taps; ++i)
        for (int k = 0; k < 4; ++k)
        {
            const ReflectionLane& r = reflections[4 * i + k];
            const Float8 rest = broadcastFromMemory (r.rest);
            const Float8 frac = broadcastFromMemory (r.frac);
            const Float8 gain = broadcastFromMemory (r.gain);
            for (std::size_t b = 0; b < Blocks; ++b)
                acc[b][k] += term (r, rest, frac, gain, n + 8 * static_cast<int> (b));
        }
    // the eight tick sums of each block, each in all four lanes of its out slot
    for (std::size_t b = 0; b < Blocks; ++b)
        splatEachLane ((acc[b][0] + acc[b][1]) + (acc[b][2] + acc[b][3]), out + n + 8 * static_cast<int> (b));
}
} // namespace

HALVANE_AVX void sumReflectionsAvx (const ReflectionLane* reflections, int taps, Float4* out, int count)
{
    // Sixteen ticks at a time (two registers per reflection lane), then eight, the rest one by one.
    int n = 0;
    for (; n + 16 <= count; n += 16)
        sumBlocks<2> (reflections, taps, out, n);
    for (; n + 8 <= count; n += 8)
        sumBlocks<1> (reflections, taps, out, n);
    sumReflections (reflections, taps, out, n, count);
}

} // namespace halvane
