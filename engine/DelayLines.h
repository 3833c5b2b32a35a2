#pragma once

#include "Float4.h"
#include "SimdPath.h"

#include <algorithm>

namespace halvane
{

/** A circular line of Float4 slots, each lane read at its own fractional delay. Audio thread only, except setSize. */
struct DelayLine
{
    /** A mirrored line keeps every slot twice (see storage), so that any read finds its sample without wrapping;
        a plain one keeps each slot once and its readers wrap. */
    explicit DelayLine (bool isMirrored = true)
        : mirrored (isMirrored)
    {
    }

    /** Whether slot k + size repeats slot k. */
    const bool mirrored;
    /** size slots, or 2 x size for a mirrored line (slot k + size repeats slot k), zeroed by setSize. Null until
        sized or when the allocation failed. */
    AlignedArray<Float4> storage;
    /** Number of slots the line holds (its length in samples). */
    int size = 0;
    /** Slot written by the next tick. */
    int writeIndex = 0;
    /** Per lane, the sample one slot older than the one the next tick reads. */
    Float4 lastRead = zero();
    /** Per-lane delay in samples, 0 .. size - 1. */
    Float4 delay = zero();
    /** delay minus its integer part. */
    Float4 frac = zero();
    /** 1 - frac. */
    Float4 oneMinusFrac = one();
    /** Per lane, bytes from slot writeIndex to that lane's float in the slot the next tick reads (upper copy). */
    int readOffsets[4] = {};

    /** Replaces the storage by n >= 1 zeroed slots and keeps the delay within it; false when allocation fails. */
    bool setSize (int n);
    /** Sets the per-lane delay (samples; lanes <= 0 become 0, lanes beyond the line its last slot) and recomputes
        the read position. */
    void setDelay (Float4 d);
    /** Zeroes the content and restarts at slot 0 with the same delay. */
    void clear();
    /** Slots of storage held. */
    std::size_t storageSlots() const { return (mirrored ? 2 : 1) * static_cast<std::size_t> (size); }
    /** Bytes of storage held. */
    std::size_t storageBytes() const { return storageSlots() * sizeof (Float4); }
    /** Per lane k, the slot the next tick reads, 0 .. size - 1 (in the lower copy of a mirrored line). */
    int readSlot (int k) const
    {
        // readOffsets[k] is (size - whole delay) slots and 4k bytes
        const int slot = writeIndex + (readOffsets[k] >> 4);
        return slot >= size ? slot - size : slot;
    }

    /** Per lane k, the float offsets[k] bytes after the start of slot writeIndex. */
    Float4 readAt (const int* offsets) const
    {
        const char* base = reinterpret_cast<const char*> (storage.get() + writeIndex);
        const auto at = [base] (int offset) { return *reinterpret_cast<const float*> (base + offset); };
        return { _mm_setr_ps (at (offsets[0]), at (offsets[1]), at (offsets[2]), at (offsets[3])) };
    }

    /** Reads every lane at its delay: (1 - frac) x[n - D] + frac x[n - D - 1]. */
    Float4 interpolatedRead()
    {
        const Float4 v = readAt (readOffsets);
        const Float4 result = oneMinusFrac * v + frac * lastRead;
        lastRead = v;
        return result;
    }

    /** Stores x in the slot of this tick (a mirrored line: readAt and interpolatedRead read the upper copy). */
    void write (Float4 x)
    {
        storage[static_cast<std::size_t> (writeIndex)] = x;
        storage[static_cast<std::size_t> (writeIndex + size)] = x;
    }

    /** Moves the write index, and with it every read position, on by one slot. */
    void advanceWrite()
    {
        if (++writeIndex == size)
            writeIndex = 0;
    }

    /** Moves the read positions and the write index on by one slot. */
    void advance() { advanceWrite(); }
};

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

/** Four allpass stages on one line, chained in series or as two stereo chains of two. */
struct AllpassDiffuser : DelayLine
{
    /** Allpass coefficient of each lane. */
    Float4 gain = zero();
    /** Each lane's last output. */
    Float4 state = zero();

    /** Four stages in series, lane 3 to lane 0; the chain's output in all lanes. */
    Float4 tickSerial (Float4 x);

    /** Two chains of two stages (lane 1 to 0 for a, lane 3 to 2 for b); both outputs broadcast. */
    Float4Pair tickStereo (Float4 a, Float4 b);

    /** Clears the line and the stage outputs. */
    void clear()
    {
        DelayLine::clear();
        state = zero();
    }
};

/** A diffuser ticked over a run of samples with its line position and stage outputs in locals (registers), written
    back at the end of the run; each tick is the diffuser's own bit for bit. */
class DiffuserRun
{
public:
    explicit DiffuserRun (AllpassDiffuser& d)
        : diffuser (d)
        , slots (d.storage.get())
        , size (d.size)
        , w (d.writeIndex)
        , offsets{ d.readOffsets[0], d.readOffsets[1], d.readOffsets[2], d.readOffsets[3] }
        , delay (d.delay)
        , g (d.gain)
        , f (d.frac)
        , rest (d.oneMinusFrac)
        , y (d.state)
        , last (d.lastRead)
    {
    }

    ~DiffuserRun()
    {
        diffuser.state = y;
        diffuser.lastRead = last;
        diffuser.writeIndex = w;
    }

    DiffuserRun (const DiffuserRun&) = delete;
    DiffuserRun& operator= (const DiffuserRun&) = delete;

    /** AllpassDiffuser::tickSerial. */
    Float4 tickSerial (Float4 x)
    {
        Float4 s = y;
        shiftIn (x, s);
        return broadcastLane0 (step (s, x));
    }

    /** AllpassDiffuser::tickStereo. */
    Float4Pair tickStereo (Float4 a, Float4 b)
    {
        const Float4 r = packPairs (a, b);
        return splitPairs (step (interleaveOdd (r, y), r));
    }

private:
    /** One allpass step with stage inputs s; lanes with no delay take r in place of the line. */
    Float4 step (Float4 s, Float4 r)
    {
        const char* base = reinterpret_cast<const char*> (slots + w);
        const auto at = [base] (int offset) { return *reinterpret_cast<const float*> (base + offset); };
        const Float4 v = { _mm_setr_ps (at (offsets[0]), at (offsets[1]), at (offsets[2]), at (offsets[3])) };
        Float4 delayed = rest * v + f * last;
        last = v;
        selectIfLessEqual (delayed, delay, zero(), r);
        const Float4 sum = s + g * delayed;
        slots[w] = sum;
        slots[w + size] = sum;
        y = delayed - g * sum;
        if (++w == size)
            w = 0;
        return y;
    }

    AllpassDiffuser& diffuser;
    Float4* const slots;
    const int size;
    int w;
    const int offsets[4];
    const Float4 delay, g, f, rest;
    Float4 y, last;
};

inline Float4 AllpassDiffuser::tickSerial (Float4 x)
{
    DiffuserRun run (*this);
    return run.tickSerial (x);
}

inline Float4Pair AllpassDiffuser::tickStereo (Float4 a, Float4 b)
{
    DiffuserRun run (*this);
    return run.tickStereo (a, b);
}

/** Late comb: a delay whose feedback runs through a one-pole lowpass and the decay gain. Its line keeps each slot
    once (CombRun and the AVX pair loop wrap their reads) unless a derived comb asks for a mirrored one. */
struct DampedComb : DelayLine
{
    explicit DampedComb (bool isMirrored = false)
        : DelayLine (isMirrored)
    {
    }

    /** Loop gain g per pass. */
    Float4 decayGain = zero();
    /** Decay time last applied, seconds. */
    Float4 decayTime = zero();
    /** Last lowpass output. */
    Float4 state = zero();
    /** Lowpass feedback coefficient c1. */
    Float4 feedbackCoef = zero();
    /** Lowpass input coefficient c0. */
    Float4 inputCoef = one();
    /** Rate the coefficients are computed for, Hz. */
    Float4 sampleRate = zero();

    /** Change of decayGain per sample while a decay glide runs. */
    Float4 decayGainStep = zero();

    /** Sets the loop gain so that a circulating signal falls by 60 dB in seconds (per lane). */
    void setDecay (Float4 seconds);
    /** Starts a straight glide of the loop gain from where it stands to the gain of a decay of seconds, taken over
        the next samples calls of stepDecay. */
    void glideDecay (Float4 seconds, int samples)
    {
        const Float4 from = decayGain;
        setDecay (seconds);
        decayGainStep = (decayGain - from) / splat (static_cast<float> (samples));
        decayGain = from;
    }
    /** One step of the decay glide. */
    void stepDecay() { decayGain += decayGainStep; }
    /** Sets the loop lowpass's -3 dB point, Hz. */
    void setDamping (Float4 hz);

    /** One sample through the comb; returns the lowpass output. */
    Float4 tick (Float4 x);

    /** Clears the line and the lowpass. */
    void clear()
    {
        DelayLine::clear();
        state = zero();
    }
};

/** A comb ticked over a run of samples with its loop state in locals (registers), written back at the end of the
    run; each step is DampedComb::tick bit for bit. Runs of two combs side by side overlap their loops' latencies. */
class CombRun
{
public:
    explicit CombRun (DampedComb& c)
        : comb (c)
        , slots (c.storage.get())
        , size (c.size)
        , w (c.writeIndex)
        , c0 (c.inputCoef)
        , c1 (c.feedbackCoef)
        , g (c.decayGain)
        , f (c.frac)
        , rest (c.oneMinusFrac)
        , y (c.state)
        , last (c.lastRead)
    {
        for (int k = 0; k < 4; ++k)
            reads[k] = c.readSlot (k);
        wrapPositions();
    }

    ~CombRun()
    {
        comb.state = y;
        comb.lastRead = last;
        comb.writeIndex = w;
    }

    CombRun (const CombRun&) = delete;
    CombRun& operator= (const CombRun&) = delete;

    /** One sample through the comb; returns the lowpass output. */
    Float4 step (Float4 x)
    {
        const float* lanes = reinterpret_cast<const float*> (slots);
        const Float4 v = { _mm_setr_ps (lanes[4 * reads[0]], lanes[4 * reads[1] + 1], lanes[4 * reads[2] + 2],
                                        lanes[4 * reads[3] + 3]) };
        const Float4 i = rest * v + f * last;
        last = v;
        y = i * c0 - c1 * y;
        slots[w] = g * x + g * y;
        ++w;
        for (int& read : reads)
            ++read;
        if (--untilWrap == 0)
            wrapPositions();
        return y;
    }

private:
    DampedComb& comb;
    Float4* const slots;
    /** Wraps the write and read positions that reached the end of the line and counts the steps until the next
        one does. */
    void wrapPositions()
    {
        if (w == size)
            w = 0;
        untilWrap = size - w;
        for (int& read : reads)
        {
            if (read == size)
                read = 0;
            untilWrap = std::min (untilWrap, size - read);
        }
    }

    const int size;
    int w;
    int reads[4];
    int untilWrap = 0;
    const Float4 c0, c1, g, f, rest;
    Float4 y, last;
};

inline Float4 DampedComb::tick (Float4 x)
{
    CombRun run (*this);
    return run.step (x);
}

} // namespace halvane
