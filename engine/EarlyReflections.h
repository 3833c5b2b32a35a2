// The early reflections: a multi-tap line summed per tick, and its run of ticks summed several at once.
#pragma once

#include "Float4.h"
#include "SimdPath.h"

namespace halvane
{

/** One reflection of a reader's run of ticks: its two samples at the run's first tick (the one before the reflection
    and the one at it) and its coefficients in lane 0 and every lane. */
struct ReflectionLane
{
    const float* last;
    const float* at;
    __m128 rest, frac, gain;
};

/** The sums of ticks first .. count - 1 of a run (taps x 4 reflections): per tick, the reflections of lane k added in
    tap order from 0, then (lane 0 + lane 1) + (lane 2 + lane 3), in all four lanes of out[tick]. */
void sumReflections (const ReflectionLane* reflections, int taps, Float4* out, int first, int count);

/** Early-reflection reader: up to five tap vectors (twenty reflections) summed into one value per tick. The engine
    feeds it one sample in all four lanes on every road, so the line keeps one value per slot (a four-lane line would
    hold each sample four times over). Audio thread only, except setSize. */
struct MultiTapDelay
{
    static constexpr int kMaxTaps = 5;
    /** Tap delays in samples, one reflection per lane; set through setTapDelays. */
    Float4 tapDelays[kMaxTaps] = {};
    /** Tap gains. */
    Float4 tapGains[kMaxTaps] = {};
    /** Tap vectors in use, 0..kMaxTaps. */
    int tapCount = 0;
    /** Number of slots the line holds (its length in samples). */
    int size = 0;
    /** Slot written by the next tick. */
    int writeIndex = 0;

    /** Uses the first count (0..kMaxTaps) of delays (samples, per lane) as the tap delays. */
    void setTapDelays (const Float4* delays, int count);
    /** Replaces the line by n >= 1 zeroed slots and keeps the taps; false when allocation fails. */
    bool setSize (int n);
    /** Zeroes the content and restarts at slot 0. */
    void clear();
    /** Bytes of storage held. */
    std::size_t storageBytes() const { return 2 * static_cast<std::size_t> (size) * sizeof (float); }

    /** Records x (one sample in all four lanes; lane 0 is kept) and returns the sum of all reflections,
        (lane 0 + lane 1) + (lane 2 + lane 3), in all lanes: each reflection reads as a four-lane line whose delay
        was set to the tap's on this tick would (DelayLine::interpolatedRead). */
    Float4 tick (Float4 x)
    {
        const Float4 acc = sumTaps();
        const float x0 = lane0 (x);
        line[static_cast<std::size_t> (writeIndex)] = x0;
        line[static_cast<std::size_t> (writeIndex + size)] = x0;
        if (++writeIndex == size)
            writeIndex = 0;
        return horizontalSum (acc);
    }

    /** count ticks of samples x[j], bit for bit tick (splat (x[j])) into out[j]. The reflections are summed for
        several ticks at once: each reflection over four ticks in one register. */
    void tickRun (const float* x, Float4* out, int count, SimdPath path = SimdPath::sse2);

private:
    /** A tap delay split as DelayLine::setDelay splits it. */
    struct TapSplit
    {
        int whole[4] = {};
        Float4 frac = zero();
        Float4 oneMinusFrac = one();
    };
    TapSplit splits[kMaxTaps];

    // One value per slot, twice over (slot k also at k + size), where a tap finds a sample and the one before it side
    // by side, without wrapping.
    AlignedArray<float> line;

    /** The sums of count ticks, the run's samples already in the upper half of the line only. */
    void sumRun (Float4* out, int count, SimdPath path) const;

    Float4 sumTaps() const
    {
        // sample n - D - 1 and sample n - D of lane k start at (writeIndex + size - D - 1)
        const float* base = line.get() + writeIndex + size - 1;
        Float4 acc = zero();
        for (int i = 0; i < tapCount; ++i)
        {
            const TapSplit& t = splits[i];
            const auto pairAt = [base, &t] (int k) { return reinterpret_cast<const __m64*> (base - t.whole[k]); };
            const __m128 q01 = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), pairAt (0)), pairAt (1));
            const __m128 q23 = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), pairAt (2)), pairAt (3));
            const Float4 last = { _mm_shuffle_ps (q01, q23, _MM_SHUFFLE (2, 0, 2, 0)) };
            const Float4 v = { _mm_shuffle_ps (q01, q23, _MM_SHUFFLE (3, 1, 3, 1)) };
            acc += (t.oneMinusFrac * v + t.frac * last) * tapGains[i];
        }
        return acc;
    }
};

} // namespace halvane
