// Compiled for plain x86-64 like the rest of the engine: only the function marked with the avx target uses AVX, so no
// inline function of a shared header is ever emitted here with AVX instructions for SSE2-only callers.
#include "EarlyReflectionsAvx.h"

#include <cstddef>
#include <immintrin.h>

namespace halvane
{

namespace
{
#define HALVANE_AVX __attribute__ ((target ("avx")))

/** The four tick sums in acc's lanes, each in all four lanes of its out slot. */
HALVANE_AVX inline void storeSums (__m256 sums, Float4* out)
{
    const __m128 low = _mm256_castps256_ps128 (sums);
    const __m128 high = _mm256_extractf128_ps (sums, 1);
    out[0].v = _mm_shuffle_ps (low, low, _MM_SHUFFLE (0, 0, 0, 0));
    out[1].v = _mm_shuffle_ps (low, low, _MM_SHUFFLE (1, 1, 1, 1));
    out[2].v = _mm_shuffle_ps (low, low, _MM_SHUFFLE (2, 2, 2, 2));
    out[3].v = _mm_shuffle_ps (low, low, _MM_SHUFFLE (3, 3, 3, 3));
    out[4].v = _mm_shuffle_ps (high, high, _MM_SHUFFLE (0, 0, 0, 0));
    out[5].v = _mm_shuffle_ps (high, high, _MM_SHUFFLE (1, 1, 1, 1));
    out[6].v = _mm_shuffle_ps (high, high, _MM_SHUFFLE (2, 2, 2, 2));
    out[7].v = _mm_shuffle_ps (high, high, _MM_SHUFFLE (3, 3, 3, 3));
}

/** One reflection's term for the eight ticks from n. */
HALVANE_AVX inline __m256 term (const ReflectionLane& r, __m256 rest, __m256 frac, __m256 gain, int n)
{
    const __m256 last = _mm256_loadu_ps (r.last + n);
    const __m256 v = _mm256_loadu_ps (r.at + n);
    return _mm256_mul_ps (_mm256_add_ps (_mm256_mul_ps (rest, v), _mm256_mul_ps (frac, last)), gain);
}

HALVANE_AVX inline __m256 lanesTotal (const __m256* acc)
{
    return _mm256_add_ps (_mm256_add_ps (acc[0], acc[1]), _mm256_add_ps (acc[2], acc[3]));
}

/** The sums of Blocks x 8 ticks from n: each reflection's coefficients loaded once for all of them. */
template <std::size_t Blocks>
HALVANE_AVX inline void sumBlocks (const ReflectionLane* reflections, int taps, Float4* out, int n)
{
    __m256 acc[Blocks][4];
    for (auto& block : acc)
        for (auto& lane : block)
            lane = _mm256_setzero_ps();
    for (int i = 0; i < taps; ++i)
        for (int k = 0; k < 4; ++k)
        {
            const ReflectionLane& r = reflections[4 * i + k];
            const __m256 rest = _mm256_broadcast_ss (reinterpret_cast<const float*> (&r.rest));
            const __m256 frac = _mm256_broadcast_ss (reinterpret_cast<const float*> (&r.frac));
            const __m256 gain = _mm256_broadcast_ss (reinterpret_cast<const float*> (&r.gain));
            for (std::size_t b = 0; b < Blocks; ++b)
                acc[b][k] = _mm256_add_ps (acc[b][k], term (r, rest, frac, gain, n + 8 * static_cast<int> (b)));
        }
    for (std::size_t b = 0; b < Blocks; ++b)
        storeSums (lanesTotal (acc[b]), out + n + 8 * static_cast<int> (b));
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
