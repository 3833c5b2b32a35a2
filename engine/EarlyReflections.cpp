// The early reflections' taps, their sums over runs of ticks, and the line they read.
#include "EarlyReflections.h"

#include "EarlyReflectionsAvx.h"
#include "Float4Maths.h"

#include <algorithm>

namespace halvane
{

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

void sumReflections (const ReflectionLane* reflections, int taps, Float4* out, int first, int count)
{
    // Four ticks are the four lanes of a register: one reflection's samples for them are four consecutive floats.
    int n = first;
    for (; n + 4 <= count; n += 4)
    {
        __m128 acc[4] = { _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps() };
        for (int i = 0; i < taps; ++i)
            for (int k = 0; k < 4; ++k)
            {
                const ReflectionLane& r = reflections[4 * i + k];
                const __m128 last = _mm_loadu_ps (r.last + n);
                const __m128 v = _mm_loadu_ps (r.at + n);
                const __m128 term = _mm_mul_ps (_mm_add_ps (_mm_mul_ps (r.rest, v), _mm_mul_ps (r.frac, last)), r.gain);
                acc[k] = _mm_add_ps (acc[k], term);
            }
        alignas (16) float sums[4];
        _mm_store_ps (sums, _mm_add_ps (_mm_add_ps (acc[0], acc[1]), _mm_add_ps (acc[2], acc[3])));
        for (int k = 0; k < 4; ++k)
            out[n + k] = splat (sums[k]);
    }
    for (; n < count; ++n)
    {
        float acc[4] = {};
        for (int i = 0; i < taps; ++i)
            for (int k = 0; k < 4; ++k)
            {
                const ReflectionLane& r = reflections[4 * i + k];
                acc[k] = acc[k] + (_mm_cvtss_f32 (r.rest) * r.at[n] + _mm_cvtss_f32 (r.frac) * r.last[n]) *
                                      _mm_cvtss_f32 (r.gain);
            }
        out[n] = splat ((acc[0] + acc[1]) + (acc[2] + acc[3]));
    }
}

void MultiTapDelay::sumRun (Float4* out, int count, SimdPath path) const
{
    // Tick n reads its pair of samples at (writeIndex + n + size - 1 - whole): for one tap lane, consecutive ticks
    // read consecutive floats. tickRun has written the run's samples into the upper copy only, so these reads find
    // the run's own samples there and the older ones wherever they lie; a lane with no delay reads the slot its tick
    // overwrites, which the lower copy still holds. Each tick's sum is formed as in sumTaps.
    ReflectionLane reflections[4 * kMaxTaps];
    const float* base = line.get() + writeIndex + size - 1;
    for (int i = 0; i < tapCount; ++i)
    {
        alignas (16) float rests[4], fracs[4], gains[4];
        _mm_store_ps (rests, splits[i].oneMinusFrac.v);
        _mm_store_ps (fracs, splits[i].frac.v);
        _mm_store_ps (gains, tapGains[i].v);
        for (int k = 0; k < 4; ++k)
        {
            const float* last = base - splits[i].whole[k];
            reflections[4 * i + k] = { last, splits[i].whole[k] > 0 ? last + 1 : last + 1 - size,
                                       _mm_set1_ps (rests[k]), _mm_set1_ps (fracs[k]), _mm_set1_ps (gains[k]) };
        }
    }
    if (path == SimdPath::avx)
        sumReflectionsAvx (reflections, tapCount, out, count);
    else
        sumReflections (reflections, tapCount, out, 0, count);
}

void MultiTapDelay::tickRun (const float* x, Float4* out, int count, SimdPath path)
{
    for (int n = 0; n < count;)
    {
        // a run ends where the write index wraps
        const int run = std::min (count - n, size - writeIndex);
        float* upper = line.get() + writeIndex + size;
        std::copy (x + n, x + n + run, upper);
        sumRun (out + n, run, path);
        std::copy (x + n, x + n + run, line.get() + writeIndex);
        writeIndex += run;
        if (writeIndex == size)
            writeIndex = 0;
        n += run;
    }
}

bool MultiTapDelay::setSize (int n)
{
    line.reset (n >= 1 ? static_cast<float*> (::operator new[](2 * static_cast<std::size_t> (n) * sizeof (float),
                                                               std::align_val_t{ alignof (Float4) }, std::nothrow))
                       : nullptr);
    size = line != nullptr ? n : 0;
    setTapDelays (tapDelays, tapCount);
    clear();
    return line != nullptr;
}

void MultiTapDelay::clear()
{
    std::fill (line.get(), line.get() + 2 * size, 0.0f);
    writeIndex = 0;
}

} // namespace halvane
