// The late network's AVX loops: a pair of combs, left and right, in one Float8.
#include "LateNetworkAvx.h"

#include "Float8.h"

#include <algorithm>

namespace halvane
{

namespace
{
/** Makes the compiler read the elements of a just-stored array of indices back from memory: it would otherwise take
    each out of the vector register (two operations and a sign extension per index), where a load that the store
    forwards is one. */
template <typename Array>
HALVANE_AVX inline void fromMemory (Array& stored)
{
    asm volatile("" : "+m"(stored));
}

/** Stores four byte offsets at at. */
HALVANE_AVX inline void storeOffsets (int* at, __m128i offsets)
{
    _mm_storeu_si128 (reinterpret_cast<__m128i*> (at), offsets);
}

/** Stores a pair's new slot in both copies of each line (left and right: the slot of this sample). */
HALVANE_AVX inline void writeSlots (Float4* left, Float4* right, int size, Float8 stored)
{
    storeHalves (reinterpret_cast<float*> (left), reinterpret_cast<float*> (right), stored);
    storeHalves (reinterpret_cast<float*> (left + size), reinterpret_cast<float*> (right + size), stored);
}
} // namespace

HALVANE_AVX void runCombPairAvx (DampedComb& left, DampedComb& right, const Float4Pair* in, Float4Pair* late,
                                 std::size_t count, Float4 gain)
{
    const float* const lanesL = reinterpret_cast<const float*> (left.storage.get());
    const float* const lanesR = reinterpret_cast<const float*> (right.storage.get());
    Float4* const slotsL = left.storage.get();
    Float4* const slotsR = right.storage.get();
    const int size = left.size;
    int w = left.writeIndex;
    int readsL[4], readsR[4];
    for (int k = 0; k < 4; ++k)
    {
        readsL[k] = left.readSlot (k);
        readsR[k] = right.readSlot (k);
    }
    const Float8 c0 = join (left.inputCoef, right.inputCoef);
    const Float8 c1 = join (left.feedbackCoef, right.feedbackCoef);
    const Float8 g = join (left.decayGain, right.decayGain);
    const Float8 f = join (left.frac, right.frac);
    const Float8 rest = join (left.oneMinusFrac, right.oneMinusFrac);
    const Float8 lateGain = join (gain, gain);
    Float8 y = join (left.state, right.state);
    Float8 last = join (left.lastRead, right.lastRead);

    // The lines keep each slot once: runs end where the write index or any lane's read wraps, so that within one
    // every position moves on by one slot at every sample.
    for (std::size_t j = 0; j < count;)
    {
        int room = size - w;
        for (int k = 0; k < 4; ++k)
            room = std::min ({ room, size - readsL[k], size - readsR[k] });
        const std::size_t run = std::min (count - j, static_cast<std::size_t> (room));
        const float* const l0 = lanesL + 4 * readsL[0];
        const float* const l1 = lanesL + 4 * readsL[1] + 1;
        const float* const l2 = lanesL + 4 * readsL[2] + 2;
        const float* const l3 = lanesL + 4 * readsL[3] + 3;
        const float* const r0 = lanesR + 4 * readsR[0];
        const float* const r1 = lanesR + 4 * readsR[1] + 1;
        const float* const r2 = lanesR + 4 * readsR[2] + 2;
        const float* const r3 = lanesR + 4 * readsR[3] + 3;
        float* const writeL = reinterpret_cast<float*> (slotsL + w);
        float* const writeR = reinterpret_cast<float*> (slotsR + w);
        // one index for everything: at counts floats, four a slot, eight a pair of outputs
        const float* const inputs = reinterpret_cast<const float*> (in + j);
        float* const outputs = reinterpret_cast<float*> (late + j);
        for (std::size_t at = 0; at != 4 * run; at += 4)
        {
            const Float8 v =
                join (fromLanes (l0[at], l1[at], l2[at], l3[at]), fromLanes (r0[at], r1[at], r2[at], r3[at]));
            const Float8 i = rest * v + f * last;
            last = v;
            y = i * c0 - c1 * y;
            storeHalves (writeL + at, writeR + at, g * load8 (inputs + 2 * at) + g * y);
            store8 (outputs + 2 * at, load8 (outputs + 2 * at) + y * lateGain);
        }
        j += run;
        const auto moved = static_cast<int> (run);
        const auto advance = [size, moved] (int& position)
        {
            position += moved;
            if (position == size)
                position = 0;
        };
        advance (w);
        for (int k = 0; k < 4; ++k)
        {
            advance (readsL[k]);
            advance (readsR[k]);
        }
    }

    left.state = lowHalf (y);
    right.state = highHalf (y);
    left.lastRead = lowHalf (last);
    right.lastRead = highHalf (last);
    left.writeIndex = right.writeIndex = w;
}

namespace
{
/** The modulated pair over a stretch: its state in registers (set-up), the oscillator's and the swept taps' pass over
    a chunk, the loop over the chunk, and the write-back. */
class ModulatedPairRun
{
public:
    HALVANE_AVX ModulatedPairRun (ModulatedComb& l, ModulatedComb& r)
        : left (l)
        , right (r)
        , slotsL (l.storage.get())
        , slotsR (r.storage.get())
        , size (l.size)
        , w (l.writeIndex)
        , table (l.lfo.table)
        , sizeLanes (splat8 (static_cast<float> (size)))
        , rest (join (l.oneMinusFrac, r.oneMinusFrac))
        , f (join (l.frac, r.frac))
        , c0 (join (l.inputCoef, r.inputCoef))
        , c1 (join (l.feedbackCoef, r.feedbackCoef))
        , g (join (l.decayGain, r.decayGain))
        , depth (join (l.depth, r.depth))
        , increment (join (l.lfo.increment, r.lfo.increment))
        , tableSize (join (l.lfo.tableSize, r.lfo.tableSize))
        , y (join (l.state, r.state))
        , last (join (l.lastRead, r.lastRead))
        , phase (join (l.lfo.phase, r.lfo.phase))
        , lfoFrac (join (l.lfo.frac, r.lfo.frac))
        // Local copies: the compiler cannot tell that the line's stores leave them alone.
        , loopReadL{ l.readOffsets[0], l.readOffsets[1], l.readOffsets[2], l.readOffsets[3] }
        , loopReadR{ r.readOffsets[0], r.readOffsets[1], r.readOffsets[2], r.readOffsets[3] }
    {
    }

    ModulatedPairRun (const ModulatedPairRun&) = delete;
    ModulatedPairRun& operator= (const ModulatedPairRun&) = delete;

    /** Samples the oscillator and the swept taps are worked out for at a time. */
    static constexpr std::size_t kChunk = 32;

    /** The oscillator (SineLfo::next) and the swept taps' positions for the next chunk samples. */
    HALVANE_AVX void sweep (std::size_t chunk)
    {
        const Float8 zero = zero8();
        const Float8 one = splat8 (1.0f);
        // the oscillator's state in locals for the chunk, which the compiler keeps in registers
        Float8 position = phase, fraction = lfoFrac;
        for (std::size_t n = 0; n < chunk; ++n)
        {
            // the oscillator (SineLfo::next)
            Float8 ip = truncate (position);
            zeroIfLessEqual (ip, ip, zero);
            fraction = position - ip;
            alignas (32) int index[8];
            storeAligned8 (index, truncateToInt (ip));
            fromMemory (index);
            const Float8Pair entries = gatherAdjacent (table, index);
            const Float8 sine = (one - fraction) * entries.left + fraction * entries.right;
            position = wrapAtOrAbove (position + increment, tableSize);

            // the swept tap's whole samples behind the loop's read and its fraction
            const Float8 m = depth * sine;
            storeAligned8 (fractions[n], m - truncate (m));
            const Int8 back = truncateToInt (min (max (m, zero), sizeLanes));
            storeOffsets (tapsL[n], sweptTapOffsets (loopReadL, lowHalf (back)));
            storeOffsets (tapsR[n], sweptTapOffsets (loopReadR, highHalf (back)));
        }
        phase = position;
        lfoFrac = fraction;
    }

    /** Samples start .. end - 1 (one chunk, swept) through the loops: late[j] = horizontalSum (swept tap x gain +
        late[j]). */
    HALVANE_AVX void loop (const Float4Pair* in, Float4Pair* late, std::size_t start, std::size_t end, Float8 lateGain)
    {
        const Float8 one = splat8 (1.0f);
        // the loop's state in locals for the chunk, which the compiler keeps in registers
        Float8 lastRead = last, lowpass = y;
        // Runs that end where the write index wraps: within one the slots move on by one at every sample.
        for (std::size_t j = start; j < end;)
        {
            const std::size_t run = std::min (end - j, static_cast<std::size_t> (size - w));
            Float4* writeL = slotsL + w;
            Float4* writeR = slotsR + w;
            for (std::size_t k = 0; k < run; ++k, ++j)
            {
                const std::size_t n = j - start;
                const char* baseL = reinterpret_cast<const char*> (writeL + k);
                const char* baseR = reinterpret_cast<const char*> (writeR + k);

                // the loop's own interpolated read
                const Float8 v = join (readLanesAt (baseL, loopReadL), readLanesAt (baseR, loopReadR));
                const Float8 i = rest * v + f * lastRead;
                lastRead = v;

                // the swept tap and the sample before it
                const Float8 a = join (readLanesAt (baseL, tapsL[n]), readLanesAt (baseR, tapsR[n]));
                const Float8 b = join (readLanesAt (baseL - sizeof (Float4), tapsL[n]),
                                       readLanesAt (baseR - sizeof (Float4), tapsR[n]));

                // the loop: the input enters undamped
                lowpass = i * c0 - c1 * lowpass;
                writeSlots (writeL + k, writeR + k, size, g * lowpass + load8 (in[j]));

                const Float8 mf = loadAligned8 (fractions[n]);
                const Float8 tap = (one - mf) * a + mf * b;
                store8 (late[j], horizontalSums (tap * lateGain + load8 (late[j])));
            }
            w += static_cast<int> (run);
            if (w == size)
                w = 0;
        }
        last = lastRead;
        y = lowpass;
    }

    HALVANE_AVX ~ModulatedPairRun()
    {
        left.state = lowHalf (y);
        right.state = highHalf (y);
        left.lastRead = lowHalf (last);
        right.lastRead = highHalf (last);
        left.lfo.phase = lowHalf (phase);
        right.lfo.phase = highHalf (phase);
        left.lfo.frac = lowHalf (lfoFrac);
        right.lfo.frac = highHalf (lfoFrac);
        left.writeIndex = right.writeIndex = w;
    }

private:
    ModulatedComb& left;
    ModulatedComb& right;
    Float4* const slotsL;
    Float4* const slotsR;
    const int size;
    int w;
    const float* const table;
    const Float8 sizeLanes, rest, f, c0, c1, g, depth, increment, tableSize;
    Float8 y, last, phase, lfoFrac;
    alignas (16) const int loopReadL[4];
    alignas (16) const int loopReadR[4];
    // The chunk's swept taps: fraction per lane, and per side the byte offsets of the tap in the line.
    alignas (32) float fractions[kChunk][8];
    alignas (16) int tapsL[kChunk][4];
    alignas (16) int tapsR[kChunk][4];
};
} // namespace

HALVANE_AVX void runModulatedPairAvx (ModulatedComb& left, ModulatedComb& right, const Float4Pair* in, Float4Pair* late,
                                      std::size_t count, Float4 gain)
{
    // The oscillator and the swept taps' positions do not depend on the signal: a first pass works them out for a
    // chunk of samples, and the loop then runs over the chunk. Each pass is a short chain of work per sample, so the
    // processor overlaps many samples of it, where one long chain per sample held it back.
    ModulatedPairRun pair (left, right);
    const Float8 lateGain = join (gain, gain);
    for (std::size_t start = 0; start < count; start += ModulatedPairRun::kChunk)
    {
        const std::size_t chunk = std::min (ModulatedPairRun::kChunk, count - start);
        pair.sweep (chunk);
        pair.loop (in, late, start, start + chunk, lateGain);
    }
}

} // namespace halvane
