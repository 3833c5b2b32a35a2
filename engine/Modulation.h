#pragma once

#include "DelayLines.h"

namespace halvane
{

/** A slow sine oscillator read from a shared table of one raised-sine period; one rate per lane. Audio thread only. */
struct SineLfo
{
    /** Entries in one period. */
    static constexpr int kTableSize = 65536;

    /** One period of 0.5 sin + 0.5 and a copy of its first entry after the last, so that an entry and the next one
        (wrapping round) sit side by side; shared by every oscillator and never freed. */
    const float* table;
    /** Per-lane read position in table steps, 0 <= phase < kTableSize. */
    Float4 phase = zero();
    /** Per-lane table steps per sample. */
    Float4 increment = zero();
    /** kTableSize in all lanes. */
    Float4 tableSize = splat (static_cast<float> (kTableSize));
    /** Fraction of the position last read. */
    Float4 frac = zero();

    /** Phase 0 in every lane, standing still. */
    SineLfo();

    /** The next value in [0, 1] per lane, linearly interpolated. */
    Float4 next()
    {
        Float4 ip = truncate (phase);
        selectIfLessEqual (ip, ip, zero(), zero());
        frac = phase - ip;
        const Float4Pair entries = gatherAdjacent (table, ip);
        const Float4 result = (one() - frac) * entries.left + frac * entries.right;
        phase = wrapAtOrAbove (phase + increment, tableSize);
        return result;
    }
};

/** The shared raised-sine table, built on first use (thread-safe). */
const float* sharedSineTable();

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
    /** Scale of the sweep, 1. */
    Float4 depthScale = one();

    /** One sample through the loop; returns the swept tap. */
    Float4 tick (Float4 x)
    {
        const Float4 i = interpolatedRead();
        const Float4 m = depth * lfo.next() * depthScale;
        const Float4 mi = truncate (m);
        const Float4 mf = m - mi;
        // The swept tap lies mi whole samples behind the loop's read position, and the sample before it. Whatever
        // the depth holds, both stay in the line: the tap never comes nearer than the loop's read (a NaN sweep
        // counts as none), nor reads before the oldest slot (byte offset 4k of lane k, the slot this tick
        // overwrites).
        constexpr int kSlot = static_cast<int> (sizeof (Float4));
        const Float4 back = min (max (m, zero()), splat (static_cast<float> (size)));
        const __m128i loopRead = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (readOffsets));
        const __m128i oldest = _mm_setr_epi32 (kSlot, kSlot + 4, kSlot + 8, kSlot + 12);
        __m128i tap = _mm_sub_epi32 (loopRead, _mm_slli_epi32 (_mm_cvttps_epi32 (back.v), 4));
        const __m128i tooOld = _mm_cmplt_epi32 (tap, oldest);
        tap = _mm_or_si128 (_mm_and_si128 (tooOld, oldest), _mm_andnot_si128 (tooOld, tap));
        alignas (16) int atTap[4], beforeTap[4];
        _mm_store_si128 (reinterpret_cast<__m128i*> (atTap), tap);
        _mm_store_si128 (reinterpret_cast<__m128i*> (beforeTap), _mm_sub_epi32 (tap, _mm_set1_epi32 (kSlot)));
        const Float4 a = readAt (atTap);
        const Float4 b = readAt (beforeTap);
        const Float4 y = i * inputCoef - feedbackCoef * state;
        state = y;
        // the input enters undamped, unlike the plain comb's
        write (decayGain * y + x);
        advance();
        return (one() - mf) * a + mf * b;
    }
};

} // namespace halvane
