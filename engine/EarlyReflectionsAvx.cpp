// Compiled for plain x86-64 like the rest of the engine: only the function marked with the avx target uses AVX, so no
// inline function of a shared header is ever emitted here with AVX instructions for SSE2-only callers.
#include "EarlyReflectionsAvx.h"

#include <immintrin.h>

namespace halvane
{

__attribute__ ((target ("avx"))) void sumReflectionsAvx (const ReflectionLane* reflections, int taps, Float4* out,
                                                         int count)
{
    int n = 0;
    for (; n + 8 <= count; n += 8)
    {
        __m256 acc[4] = { _mm256_setzero_ps(), _mm256_setzero_ps(), _mm256_setzero_ps(), _mm256_setzero_ps() };
        for (int i = 0; i < taps; ++i)
            for (int k = 0; k < 4; ++k)
            {
                const ReflectionLane& r = reflections[4 * i + k];
                const __m256 last = _mm256_loadu_ps (r.last + n);
                const __m256 v = _mm256_loadu_ps (r.at + n);
                const __m256 rest = _mm256_broadcast_ss (reinterpret_cast<const float*> (&r.rest));
                const __m256 frac = _mm256_broadcast_ss (reinterpret_cast<const float*> (&r.frac));
                const __m256 gain = _mm256_broadcast_ss (reinterpret_cast<const float*> (&r.gain));
                const __m256 term =
                    _mm256_mul_ps (_mm256_add_ps (_mm256_mul_ps (rest, v), _mm256_mul_ps (frac, last)), gain);
                acc[k] = _mm256_add_ps (acc[k], term);
            }
        const __m256 sums = _mm256_add_ps (_mm256_add_ps (acc[0], acc[1]), _mm256_add_ps (acc[2], acc[3]));
        const __m128 low = _mm256_castps256_ps128 (sums);
        const __m128 high = _mm256_extractf128_ps (sums, 1);
        out[n].v = _mm_shuffle_ps (low, low, _MM_SHUFFLE (0, 0, 0, 0));
        out[n + 1].v = _mm_shuffle_ps (low, low, _MM_SHUFFLE (1, 1, 1, 1));
        out[n + 2].v = _mm_shuffle_ps (low, low, _MM_SHUFFLE (2, 2, 2, 2));
        out[n + 3].v = _mm_shuffle_ps (low, low, _MM_SHUFFLE (3, 3, 3, 3));
        out[n + 4].v = _mm_shuffle_ps (high, high, _MM_SHUFFLE (0, 0, 0, 0));
        out[n + 5].v = _mm_shuffle_ps (high, high, _MM_SHUFFLE (1, 1, 1, 1));
        out[n + 6].v = _mm_shuffle_ps (high, high, _MM_SHUFFLE (2, 2, 2, 2));
        out[n + 7].v = _mm_shuffle_ps (high, high, _MM_SHUFFLE (3, 3, 3, 3));
    }
    sumReflections (reflections, taps, out, n, count);
}

} // namespace halvane
