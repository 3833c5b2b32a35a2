// The late network: the damped and modulated combs, their runs of ticks, and the network of both sides.
#pragma once

#include "DelayLine.h"
#include "SimdPath.h"
#include "SineLfo.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace halvane
{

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

/** Per lane k, the byte offset (from the slot of this tick, as DelayLine::readOffsets) of a swept tap wholeBack[k]
    samples behind the loop's read at loopReadOffsets[k], held in the line: never before the oldest slot (byte offset
    4k of lane k, the slot this tick overwrites). ModulatedComb::tick and the AVX pair both take their taps here. */
inline __m128i sweptTapOffsets (const int* loopReadOffsets, __m128i wholeBack)
{
    constexpr int kSlot = static_cast<int> (sizeof (Float4));
    const __m128i loopRead = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (loopReadOffsets));
    const __m128i oldest = _mm_setr_epi32 (kSlot, kSlot + 4, kSlot + 8, kSlot + 12);
    const __m128i tap = _mm_sub_epi32 (loopRead, _mm_slli_epi32 (wholeBack, 4));
    const __m128i tooOld = _mm_cmplt_epi32 (tap, oldest);
    return _mm_or_si128 (_mm_and_si128 (tooOld, oldest), _mm_andnot_si128 (tooOld, tap));
}

/** A damped comb whose output tap, not its loop, is swept by a sine: a chorused, decorrelated tail without pitch
    wobble in the recirculation. Audio thread only. */
struct ModulatedComb : DampedComb
{
    /** The swept tap reads anywhere behind the loop's read: the line is mirrored. */
    ModulatedComb()
        : DampedComb (true)
    {
    }

    /** The swept tap's reach behind the loop's read at depth 1, seconds; the line is sized for it. */
    static constexpr float kFullDepthSeconds = 0.015f;

    /** The sweep of the output tap. */
    SineLfo lfo;
    /** Sweep depth per lane, samples. */
    Float4 depth = zero();

    /** One sample through the loop; returns the swept tap. */
    Float4 tick (Float4 x)
    {
        const Float4 i = interpolatedRead();
        const Float4 m = depth * lfo.next();
        const Float4 mi = truncate (m);
        const Float4 mf = m - mi;
        // The swept tap lies mi whole samples behind the loop's read position, and the sample before it. Whatever
        // the depth holds, both stay in the line: the tap never comes nearer than the loop's read (a NaN sweep
        // counts as none), nor, through sweptTapOffsets, reads before the oldest slot.
        constexpr int kSlot = static_cast<int> (sizeof (Float4));
        const Float4 back = min (max (m, zero()), splat (static_cast<float> (size)));
        const __m128i tap = sweptTapOffsets (readOffsets, _mm_cvttps_epi32 (back.v));
        alignas (16) int atTap[4], beforeTap[4];
        _mm_store_si128 (reinterpret_cast<__m128i*> (atTap), tap);
        _mm_store_si128 (reinterpret_cast<__m128i*> (beforeTap), _mm_sub_epi32 (tap, _mm_set1_epi32 (kSlot)));
        const Float4 a = readAt (atTap);
        const Float4 b = readAt (beforeTap);
        const Float4 y = i * inputCoef - feedbackCoef * state;
        state = y;
        // the input enters undamped, unlike the plain comb's
        write (decayGain * y + x);
        advanceWrite();
        return (one() - mf) * a + mf * b;
    }
};

/** The combs of one side of the late network: the combCount damped combs in use and the modulated comb. */
struct LateSide
{
    DampedComb* combs;
    int combCount;
    ModulatedComb& modulated;
};

/** One sample through one side of the late network: horizontalSum (modulated x gain + the sum of each comb's output
    x gain, in comb order). */
inline Float4 tickLateNetwork (LateSide side, Float4 in, Float4 gain)
{
    Float4 acc = zero();
    for (std::size_t i = 0; i < static_cast<std::size_t> (side.combCount); ++i)
        acc += side.combs[i].tick (in) * gain;
    return horizontalSum (side.modulated.tick (in) * gain + acc);
}

/** count samples through both sides, late[j] = tickLateNetwork of in[j] on each side bit for bit; each comb runs over
    the whole stretch, the pairs on path where their lines allow. */
void runLateNetworks (LateSide left, LateSide right, const Float4Pair* in, Float4Pair* late, std::size_t count,
                      Float4 gain, SimdPath path);

} // namespace halvane
