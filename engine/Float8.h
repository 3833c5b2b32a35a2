// Eight float32 lanes in one 256-bit AVX register, for the loops compiled with the avx target only.
#pragma once

#include "Float4.h"

#include <immintrin.h>

/** Marks a function compiled for AVX inside a file built for plain x86-64: call it only where widestSimdPath() is
    SimdPath::avx. Only such functions use AVX, so no inline function of a shared header is ever emitted with AVX
    instructions for SSE2-only callers. */
#define HALVANE_AVX __attribute__ ((target ("avx")))

namespace halvane
{

/** Eight float32 lanes: two Float4 side by side (the low four lanes and the high four). All operations are lane-wise
    and round as Float4's do, so a lane of a Float8 loop equals the same Float4 loop bit for bit. */
struct alignas (32) Float8
{
    __m256 v;
};

/** Two values handed out together: neighbouring table entries. */
struct Float8Pair
{
    Float8 left, right;
};

HALVANE_AVX inline Float8 operator+ (Float8 a, Float8 b)
{
    return { _mm256_add_ps (a.v, b.v) };
}
HALVANE_AVX inline Float8 operator- (Float8 a, Float8 b)
{
    return { _mm256_sub_ps (a.v, b.v) };
}
HALVANE_AVX inline Float8 operator* (Float8 a, Float8 b)
{
    return { _mm256_mul_ps (a.v, b.v) };
}
HALVANE_AVX inline Float8& operator+= (Float8& a, Float8 b)
{
    return a = a + b;
}

/** x in all eight lanes. */
HALVANE_AVX inline Float8 splat8 (float x)
{
    return { _mm256_set1_ps (x) };
}
/** All lanes 0. */
HALVANE_AVX inline Float8 zero8()
{
    return { _mm256_setzero_ps() };
}
/** Lane 0 of v in all eight lanes, read from memory. */
HALVANE_AVX inline Float8 broadcastFromMemory (const __m128& v)
{
    return { _mm256_broadcast_ss (reinterpret_cast<const float*> (&v)) };
}

/** low in the low four lanes, high in the high four. */
HALVANE_AVX inline Float8 join (Float4 low, Float4 high)
{
    return { _mm256_insertf128_ps (_mm256_castps128_ps256 (low.v), high.v, 1) };
}
/** The low four lanes. */
HALVANE_AVX inline Float4 lowHalf (Float8 v)
{
    return { _mm256_castps256_ps128 (v.v) };
}
/** The high four lanes. */
HALVANE_AVX inline Float4 highHalf (Float8 v)
{
    return { _mm256_extractf128_ps (v.v, 1) };
}

/** Eight floats from p (any alignment). */
HALVANE_AVX inline Float8 load8 (const float* p)
{
    return { _mm256_loadu_ps (p) };
}
/** Eight floats from a 32-byte aligned p. */
HALVANE_AVX inline Float8 loadAligned8 (const float* p)
{
    return { _mm256_load_ps (p) };
}
/** A stereo pair's eight floats, left then right. */
HALVANE_AVX inline Float8 load8 (const Float4Pair& p)
{
    return load8 (reinterpret_cast<const float*> (&p));
}
/** Stores v at p (any alignment). */
HALVANE_AVX inline void store8 (float* p, Float8 v)
{
    _mm256_storeu_ps (p, v.v);
}
/** Stores v at a 32-byte aligned p. */
HALVANE_AVX inline void storeAligned8 (float* p, Float8 v)
{
    _mm256_store_ps (p, v.v);
}
/** Stores v as a stereo pair, left then right. */
HALVANE_AVX inline void store8 (Float4Pair& p, Float8 v)
{
    store8 (reinterpret_cast<float*> (&p), v);
}
/** Stores the low four lanes at low and the high four at high (both 16-byte aligned). */
HALVANE_AVX inline void storeHalves (float* low, float* high, Float8 v)
{
    _mm_store_ps (low, _mm256_castps256_ps128 (v.v));
    _mm_store_ps (high, _mm256_extractf128_ps (v.v, 1));
}

HALVANE_AVX inline Float8 min (Float8 a, Float8 b)
{
    return { _mm256_min_ps (a.v, b.v) };
}
HALVANE_AVX inline Float8 max (Float8 a, Float8 b)
{
    return { _mm256_max_ps (a.v, b.v) };
}

/** Eight int32 lanes, beside Float8. */
struct alignas (32) Int8
{
    __m256i v;
};

/** Each lane converted to int32 toward zero. */
HALVANE_AVX inline Int8 truncateToInt (Float8 v)
{
    return { _mm256_cvttps_epi32 (v.v) };
}
/** Each lane converted to float. */
HALVANE_AVX inline Float8 toFloat (Int8 v)
{
    return { _mm256_cvtepi32_ps (v.v) };
}
/** Each lane converted to int32 toward zero and back to float (Float4's truncate). */
HALVANE_AVX inline Float8 truncate (Float8 v)
{
    return toFloat (truncateToInt (v));
}
/** Stores the eight ints at a 32-byte aligned p. */
HALVANE_AVX inline void storeAligned8 (int* p, Int8 v)
{
    _mm256_store_si256 (reinterpret_cast<__m256i*> (p), v.v);
}
/** The low four ints. */
HALVANE_AVX inline __m128i lowHalf (Int8 v)
{
    return _mm256_castsi256_si128 (v.v);
}
/** The high four ints. */
HALVANE_AVX inline __m128i highHalf (Int8 v)
{
    return _mm256_extractf128_si256 (v.v, 1);
}

/** dst := 0 where a <= b (Float4's selectIfLessEqual with 0 for other, which compiles to this too). */
HALVANE_AVX inline void zeroIfLessEqual (Float8& dst, Float8 a, Float8 b)
{
    dst.v = _mm256_andnot_ps (_mm256_cmp_ps (a.v, b.v, _CMP_LE_OS), dst.v);
}
/** a − size in the lanes where a >= size (Float4's wrapAtOrAbove). */
HALVANE_AVX inline Float8 wrapAtOrAbove (Float8 a, Float8 size)
{
    return { _mm256_sub_ps (a.v, _mm256_and_ps (_mm256_cmp_ps (size.v, a.v, _CMP_LE_OS), size.v)) };
}

/** (a0 + a1) + (a2 + a3) in every lane of each half, as Float4's horizontalSum. */
HALVANE_AVX inline Float8 horizontalSums (Float8 a)
{
    const __m256 pairs = _mm256_add_ps (a.v, _mm256_shuffle_ps (a.v, a.v, _MM_SHUFFLE (2, 3, 0, 1)));
    const __m256 lo = _mm256_shuffle_ps (pairs, pairs, _MM_SHUFFLE (0, 0, 0, 0));
    const __m256 hi = _mm256_shuffle_ps (pairs, pairs, _MM_SHUFFLE (2, 2, 2, 2));
    return { _mm256_add_ps (lo, hi) };
}

/** Lane k of left = table[index k] and of right = the entry after it, for eight indices (Float4's gatherAdjacent). */
HALVANE_AVX inline Float8Pair gatherAdjacent (const float* table, const int* index)
{
    const auto pairAt = [table] (int k) { return reinterpret_cast<const __m64*> (table + k); };
    const __m128 q01 = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), pairAt (index[0])), pairAt (index[1]));
    const __m128 q23 = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), pairAt (index[2])), pairAt (index[3]));
    const __m128 q45 = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), pairAt (index[4])), pairAt (index[5]));
    const __m128 q67 = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), pairAt (index[6])), pairAt (index[7]));
    const __m256 q0145 = _mm256_insertf128_ps (_mm256_castps128_ps256 (q01), q45, 1);
    const __m256 q2367 = _mm256_insertf128_ps (_mm256_castps128_ps256 (q23), q67, 1);
    return { { _mm256_shuffle_ps (q0145, q2367, _MM_SHUFFLE (2, 0, 2, 0)) },
             { _mm256_shuffle_ps (q0145, q2367, _MM_SHUFFLE (3, 1, 3, 1)) } };
}

/** Lane k of v in all four lanes of out[k], for k = 0 .. 7. */
HALVANE_AVX inline void splatEachLane (Float8 v, Float4* out)
{
    const __m128 low = _mm256_castps256_ps128 (v.v);
    const __m128 high = _mm256_extractf128_ps (v.v, 1);
    out[0].v = _mm_shuffle_ps (low, low, _MM_SHUFFLE (0, 0, 0, 0));
    out[1].v = _mm_shuffle_ps (low, low, _MM_SHUFFLE (1, 1, 1, 1));
    out[2].v = _mm_shuffle_ps (low, low, _MM_SHUFFLE (2, 2, 2, 2));
    out[3].v = _mm_shuffle_ps (low, low, _MM_SHUFFLE (3, 3, 3, 3));
    out[4].v = _mm_shuffle_ps (high, high, _MM_SHUFFLE (0, 0, 0, 0));
    out[5].v = _mm_shuffle_ps (high, high, _MM_SHUFFLE (1, 1, 1, 1));
    out[6].v = _mm_shuffle_ps (high, high, _MM_SHUFFLE (2, 2, 2, 2));
    out[7].v = _mm_shuffle_ps (high, high, _MM_SHUFFLE (3, 3, 3, 3));
}

} // namespace halvane
