// The slow sine oscillator that sweeps the modulated combs' taps, read from one shared table.
#pragma once

#include "Float4.h"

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

} // namespace halvane
