// Compiled for plain x86-64 like the rest of the engine: only the functions marked HALVANE_AVX use AVX, so no
// inline function of a shared header is ever emitted here with AVX instructions for SSE2-only callers.
#include "LateNetworkAvx.h"

#include <algorithm>
#include <immintrin.h>

#define HALVANE_AVX __attribute__ ((target ("avx")))

namespace halvane
{

namespace
{
HALVANE_AVX inline __m256 join (Float4 low, Float4 high)
{
    return _mm256_insertf128_ps (_mm256_castps128_ps256 (low.v), high.v, 1);
}

HALVANE_AVX inline Float4 lowHalf (__m256 v)
{
    return { _mm256_castps256_ps128 (v) };
}

HALVANE_AVX inline Float4 highHalf (__m256 v)
{
    return { _mm256_extractf128_ps (v, 1) };
}

HALVANE_AVX inline __m256 loadPair (const Float4Pair& p)
{
    return _mm256_loadu_ps (reinterpret_cast<const float*> (&p));
}

HALVANE_AVX inline void storePair (Float4Pair& p, __m256 v)
{
    _mm256_storeu_ps (reinterpret_cast<float*> (&p), v);
}

/** Per lane k, the float offsets[k] bytes after base (DelayLine::readAt). */
HALVANE_AVX inline __m128 readAt (const char* base, const int* offsets)
{
    const auto at = [base] (int offset) { return *reinterpret_cast<const float*> (base + offset); };
    return _mm_setr_ps (at (offsets[0]), at (offsets[1]), at (offsets[2]), at (offsets[3]));
}

/** Makes the compiler read the elements of a just-stored array of indices back from memory: it would otherwise take
    each out of the vector register (two operations and a sign extension per index), where a load that the store
    forwards is one. */
template <typename Array>
HALVANE_AVX inline void fromMemory (Array& stored)
{
    asm volatile("" : "+m"(stored));
}

/** Stores a pair's new slot in both copies of each line (left and right: the slot of this sample). */
HALVANE_AVX inline void writeSlots (Float4* left, Float4* right, int size, __m256 stored)
{
    const __m128 l = _mm256_castps256_ps128 (stored);
    const __m128 r = _mm256_extractf128_ps (stored, 1);
    _mm_store_ps (reinterpret_cast<float*> (left), l);
    _mm_store_ps (reinterpret_cast<float*> (left + size), l);
    _mm_store_ps (reinterpret_cast<float*> (right), r);
    _mm_store_ps (reinterpret_cast<float*> (right + size), r);
}

/** (a0 + a1) + (a2 + a3) in every lane of each half, as horizontalSum. */
HALVANE_AVX inline __m256 horizontalSums (__m256 a)
{
    const __m256 pairs = _mm256_add_ps (a, _mm256_shuffle_ps (a, a, _MM_SHUFFLE (2, 3, 0, 1)));
    const __m256 lo = _mm256_shuffle_ps (pairs, pairs, _MM_SHUFFLE (0, 0, 0, 0));
    const __m256 hi = _mm256_shuffle_ps (pairs, pairs, _MM_SHUFFLE (2, 2, 2, 2));
    return _mm256_add_ps (lo, hi);
}

/** Lane k of left = table[index k] and of right = the entry after it, for eight indices (gatherAdjacent). */
HALVANE_AVX inline void gatherAdjacent8 (const float* table, const int* index, __m256& left, __m256& right)
{
    const auto pairAt = [table] (int k) { return reinterpret_cast<const __m64*> (table + k); };
    const __m128 q01 = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), pairAt (index[0])), pairAt (index[1]));
    const __m128 q23 = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), pairAt (index[2])), pairAt (index[3]));
    const __m128 q45 = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), pairAt (index[4])), pairAt (index[5]));
    const __m128 q67 = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), pairAt (index[6])), pairAt (index[7]));
    const __m256 q0145 = _mm256_insertf128_ps (_mm256_castps128_ps256 (q01), q45, 1);
    const __m256 q2367 = _mm256_insertf128_ps (_mm256_castps128_ps256 (q23), q67, 1);
    left = _mm256_shuffle_ps (q0145, q2367, _MM_SHUFFLE (2, 0, 2, 0));
    right = _mm256_shuffle_ps (q0145, q2367, _MM_SHUFFLE (3, 1, 3, 1));
}

/** The swept tap of one side (ModulatedComb::tick): loop read minus the sweep's whole samples, held in the line.
    The sample before it lies one slot lower. */
HALVANE_AVX inline void sweptTap (const int* loopReadOffsets, __m128i sweep, int* atTap)
{
    constexpr int kSlot = static_cast<int> (sizeof (Float4));
    const __m128i loopRead = _mm_load_si128 (reinterpret_cast<const __m128i*> (loopReadOffsets));
    const __m128i oldest = _mm_setr_epi32 (kSlot, kSlot + 4, kSlot + 8, kSlot + 12);
    __m128i tap = _mm_sub_epi32 (loopRead, _mm_slli_epi32 (sweep, 4));
    const __m128i tooOld = _mm_cmplt_epi32 (tap, oldest);
    tap = _mm_or_si128 (_mm_and_si128 (tooOld, oldest), _mm_andnot_si128 (tooOld, tap));
    _mm_storeu_si128 (reinterpret_cast<__m128i*> (atTap), tap);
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
    const __m256 c0 = join (left.inputCoef, right.inputCoef);
    const __m256 c1 = join (left.feedbackCoef, right.feedbackCoef);
    const __m256 g = join (left.decayGain, right.decayGain);
    const __m256 f = join (left.frac, right.frac);
    const __m256 rest = join (left.oneMinusFrac, right.oneMinusFrac);
    const __m256 lateGain = join (gain, gain);
    __m256 y = join (left.state, right.state);
    __m256 last = join (left.lastRead, right.lastRead);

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
            const __m128 vl = _mm_setr_ps (l0[at], l1[at], l2[at], l3[at]);
            const __m128 vr = _mm_setr_ps (r0[at], r1[at], r2[at], r3[at]);
            const __m256 v = _mm256_insertf128_ps (_mm256_castps128_ps256 (vl), vr, 1);
            const __m256 i = _mm256_add_ps (_mm256_mul_ps (rest, v), _mm256_mul_ps (f, last));
            last = v;
            y = _mm256_sub_ps (_mm256_mul_ps (i, c0), _mm256_mul_ps (c1, y));
            const __m256 stored =
                _mm256_add_ps (_mm256_mul_ps (g, _mm256_loadu_ps (inputs + 2 * at)), _mm256_mul_ps (g, y));
            _mm_store_ps (writeL + at, _mm256_castps256_ps128 (stored));
            _mm_store_ps (writeR + at, _mm256_extractf128_ps (stored, 1));
            _mm256_storeu_ps (outputs + 2 * at,
                              _mm256_add_ps (_mm256_loadu_ps (outputs + 2 * at), _mm256_mul_ps (y, lateGain)));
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
        , sizeLanes (_mm256_set1_ps (static_cast<float> (size)))
        , rest (join (l.oneMinusFrac, r.oneMinusFrac))
        , f (join (l.frac, r.frac))
        , c0 (join (l.inputCoef, r.inputCoef))
        , c1 (join (l.feedbackCoef, r.feedbackCoef))
        , g (join (l.decayGain, r.decayGain))
        , depth (join (l.depth, r.depth))
        , depthScale (join (l.depthScale, r.depthScale))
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
        const __m256 zero8 = _mm256_setzero_ps();
        const __m256 one8 = _mm256_set1_ps (1.0f);
        for (std::size_t n = 0; n < chunk; ++n)
        {
            // the oscillator (SineLfo::next)
            __m256 ip = _mm256_cvtepi32_ps (_mm256_cvttps_epi32 (phase));
            const __m256 notAbove = _mm256_cmp_ps (ip, zero8, _CMP_LE_OS);
            ip = _mm256_or_ps (_mm256_and_ps (notAbove, zero8), _mm256_andnot_ps (notAbove, ip));
            lfoFrac = _mm256_sub_ps (phase, ip);
            alignas (32) int index[8];
            _mm256_store_si256 (reinterpret_cast<__m256i*> (index), _mm256_cvttps_epi32 (ip));
            fromMemory (index);
            __m256 entry, next;
            gatherAdjacent8 (table, index, entry, next);
            const __m256 sine =
                _mm256_add_ps (_mm256_mul_ps (_mm256_sub_ps (one8, lfoFrac), entry), _mm256_mul_ps (lfoFrac, next));
            const __m256 advanced = _mm256_add_ps (phase, increment);
            phase =
                _mm256_sub_ps (advanced, _mm256_and_ps (_mm256_cmp_ps (tableSize, advanced, _CMP_LE_OS), tableSize));

            // the swept tap's whole samples behind the loop's read and its fraction
            const __m256 m = _mm256_mul_ps (_mm256_mul_ps (depth, sine), depthScale);
            _mm256_store_ps (fractions[n], _mm256_sub_ps (m, _mm256_cvtepi32_ps (_mm256_cvttps_epi32 (m))));
            const __m256 back = _mm256_min_ps (_mm256_max_ps (m, zero8), sizeLanes);
            const __m256i sweep = _mm256_cvttps_epi32 (back);
            sweptTap (loopReadL, _mm256_castsi256_si128 (sweep), tapsL[n]);
            sweptTap (loopReadR, _mm256_extractf128_si256 (sweep, 1), tapsR[n]);
        }
    }

    /** Samples start .. end - 1 (one chunk, swept) through the loops: late[j] = horizontalSum (swept tap x gain +
        late[j]). */
    HALVANE_AVX void loop (const Float4Pair* in, Float4Pair* late, std::size_t start, std::size_t end, __m256 lateGain)
    {
        const __m256 one8 = _mm256_set1_ps (1.0f);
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
                const __m256 v = _mm256_insertf128_ps (_mm256_castps128_ps256 (readAt (baseL, loopReadL)),
                                                       readAt (baseR, loopReadR), 1);
                const __m256 i = _mm256_add_ps (_mm256_mul_ps (rest, v), _mm256_mul_ps (f, last));
                last = v;

                // the swept tap and the sample before it
                const __m256 a = _mm256_insertf128_ps (_mm256_castps128_ps256 (readAt (baseL, tapsL[n])),
                                                       readAt (baseR, tapsR[n]), 1);
                const __m256 b =
                    _mm256_insertf128_ps (_mm256_castps128_ps256 (readAt (baseL - sizeof (Float4), tapsL[n])),
                                          readAt (baseR - sizeof (Float4), tapsR[n]), 1);

                // the loop: the input enters undamped
                y = _mm256_sub_ps (_mm256_mul_ps (i, c0), _mm256_mul_ps (c1, y));
                writeSlots (writeL + k, writeR + k, size, _mm256_add_ps (_mm256_mul_ps (g, y), loadPair (in[j])));

                const __m256 mf = _mm256_load_ps (fractions[n]);
                const __m256 tap = _mm256_add_ps (_mm256_mul_ps (_mm256_sub_ps (one8, mf), a), _mm256_mul_ps (mf, b));
                storePair (late[j], horizontalSums (_mm256_add_ps (_mm256_mul_ps (tap, lateGain), loadPair (late[j]))));
            }
            w += static_cast<int> (run);
            if (w == size)
                w = 0;
        }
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
    const __m256 sizeLanes, rest, f, c0, c1, g, depth, depthScale, increment, tableSize;
    __m256 y, last, phase, lfoFrac;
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
    const __m256 lateGain = join (gain, gain);
    for (std::size_t start = 0; start < count; start += ModulatedPairRun::kChunk)
    {
        const std::size_t chunk = std::min (ModulatedPairRun::kChunk, count - start);
        pair.sweep (chunk);
        pair.loop (in, late, start, start + chunk, lateGain);
    }
}

} // namespace halvane
