#pragma once

#include <cstddef>
#include <cstdint>
#include <emmintrin.h>
#include <memory>
#include <new>

namespace halvane
{

/** Four float32 lanes in one 16-byte SSE register. A mono sample travels broadcast to all lanes, a stereo pair as
    (L, L, R, R). All operations are lane-wise unless their name says otherwise. */
struct alignas (16) Float4
{
    __m128 v;
};

static_assert (sizeof (Float4) == 16 && alignof (Float4) == 16, "a Float4 must be one aligned SSE register");

/** x in all four lanes. */
inline Float4 splat (float x)
{
    return { _mm_set1_ps (x) };
}
/** All lanes 0. */
inline Float4 zero()
{
    return { _mm_setzero_ps() };
}
/** All lanes 1. */
inline Float4 one()
{
    return splat (1.0f);
}
/** (a, b, c, d) with a in lane 0. */
inline Float4 fromLanes (float a, float b, float c, float d)
{
    return { _mm_setr_ps (a, b, c, d) };
}

/** Two values handed out together: the channels of a stereo pair, or two neighbouring table entries. */
struct Float4Pair
{
    Float4 left, right;
};

/** Lane 0 of v. */
inline float lane0 (Float4 v)
{
    return _mm_cvtss_f32 (v.v);
}

/** Lane k (0..3) of v. */
inline float lane (Float4 v, int k)
{
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, v.v);
    return lanes[k & 3];
}

inline Float4 operator+ (Float4 a, Float4 b)
{
    return { _mm_add_ps (a.v, b.v) };
}
inline Float4 operator- (Float4 a, Float4 b)
{
    return { _mm_sub_ps (a.v, b.v) };
}
inline Float4 operator* (Float4 a, Float4 b)
{
    return { _mm_mul_ps (a.v, b.v) };
}
inline Float4 operator/ (Float4 a, Float4 b)
{
    return { _mm_div_ps (a.v, b.v) };
}
inline Float4 operator- (Float4 a)
{
    return zero() - a;
}
inline Float4& operator+= (Float4& a, Float4 b)
{
    return a = a + b;
}
inline Float4& operator*= (Float4& a, Float4 b)
{
    return a = a * b;
}
inline Float4 operator* (float s, Float4 v)
{
    return splat (s) * v;
}
inline Float4 operator* (Float4 v, float s)
{
    return v * splat (s);
}
inline Float4 operator- (Float4 v, float s)
{
    return v - splat (s);
}
inline Float4 operator/ (Float4 v, float s)
{
    return v / splat (s);
}

/** a × b + c as a rounded product and then a rounded sum (never fused). */
inline Float4 mulAdd (Float4 a, Float4 b, Float4 c)
{
    return a * b + c;
}
inline Float4 sqrt (Float4 a)
{
    return { _mm_sqrt_ps (a.v) };
}
inline Float4 min (Float4 a, Float4 b)
{
    return { _mm_min_ps (a.v, b.v) };
}
inline Float4 max (Float4 a, Float4 b)
{
    return { _mm_max_ps (a.v, b.v) };
}

/** Each lane converted to int32 toward zero and back to float. */
inline Float4 truncate (Float4 v)
{
    return { _mm_cvtepi32_ps (_mm_cvttps_epi32 (v.v)) };
}

/** dst := other in the lanes where mask is set. */
inline void selectWhere (Float4& dst, __m128 mask, Float4 other)
{
    dst.v = _mm_or_ps (_mm_and_ps (mask, other.v), _mm_andnot_ps (mask, dst.v));
}
/** dst := other where a < b. */
inline void selectIfLess (Float4& dst, Float4 a, Float4 b, Float4 other)
{
    selectWhere (dst, _mm_cmplt_ps (a.v, b.v), other);
}
/** dst := other where a <= b. */
inline void selectIfLessEqual (Float4& dst, Float4 a, Float4 b, Float4 other)
{
    selectWhere (dst, _mm_cmple_ps (a.v, b.v), other);
}
/** dst := other where b <= a. */
inline void selectIfGreaterEqual (Float4& dst, Float4 a, Float4 b, Float4 other)
{
    selectWhere (dst, _mm_cmple_ps (b.v, a.v), other);
}

/** a + size in the lanes where a < 0. */
inline Float4 wrapBelowZero (Float4 a, Float4 size)
{
    return { _mm_add_ps (a.v, _mm_and_ps (_mm_cmplt_ps (a.v, _mm_setzero_ps()), size.v)) };
}
/** a − size in the lanes where a >= size. */
inline Float4 wrapAtOrAbove (Float4 a, Float4 size)
{
    return { _mm_sub_ps (a.v, _mm_and_ps (_mm_cmple_ps (size.v, a.v), size.v)) };
}

/** True when every lane compares equal to 0 (−0 counts as 0). */
inline bool allZero (Float4 v)
{
    return _mm_movemask_ps (_mm_cmpeq_ps (v.v, _mm_setzero_ps())) == 0xF;
}

/** The four indices of a vector of whole-number positions. */
struct LaneIndices
{
    int i0, i1, i2, i3;
};

inline LaneIndices indicesOf (Float4 index)
{
    const __m128i i = _mm_cvttps_epi32 (index.v);
    return { _mm_cvtsi128_si32 (i), _mm_cvtsi128_si32 (_mm_shuffle_epi32 (i, 0x55)),
             _mm_cvtsi128_si32 (_mm_shuffle_epi32 (i, 0xAA)), _mm_cvtsi128_si32 (_mm_shuffle_epi32 (i, 0xFF)) };
}

/** Lane k of the result = lane k of array[k-th index]; one scalar load per lane. */
inline Float4 gatherAt (const Float4* array, LaneIndices i)
{
    const float* f = reinterpret_cast<const float*> (array);
    return { _mm_setr_ps (f[4 * i.i0], f[4 * i.i1 + 1], f[4 * i.i2 + 2], f[4 * i.i3 + 3]) };
}

/** Lane k of the result = lane k of array[trunc(index lane k)]. */
inline Float4 gather (const Float4* array, Float4 index)
{
    return gatherAt (array, indicesOf (index));
}

/** Lane k of left = table[trunc(index lane k)] and lane k of right = the entry after it. */
inline Float4Pair gatherAdjacent (const float* table, Float4 index)
{
    const LaneIndices i = indicesOf (index);
    const auto pairAt = [table] (int k) { return reinterpret_cast<const __m64*> (table + k); };
    const __m128 q01 = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), pairAt (i.i0)), pairAt (i.i1));
    const __m128 q23 = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), pairAt (i.i2)), pairAt (i.i3));
    return { { _mm_shuffle_ps (q01, q23, _MM_SHUFFLE (2, 0, 2, 0)) },
             { _mm_shuffle_ps (q01, q23, _MM_SHUFFLE (3, 1, 3, 1)) } };
}

/** (a0, a1, b0, b1). */
inline Float4 packPairs (Float4 a, Float4 b)
{
    return { _mm_movelh_ps (a.v, b.v) };
}

/** Lane 0 in all lanes. */
inline Float4 broadcastLane0 (Float4 v)
{
    return { _mm_shuffle_ps (v.v, v.v, _MM_SHUFFLE (0, 0, 0, 0)) };
}
/** Lane 2 in all lanes. */
inline Float4 broadcastLane2 (Float4 v)
{
    return { _mm_shuffle_ps (v.v, v.v, _MM_SHUFFLE (2, 2, 2, 2)) };
}

/** Lane 0 and lane 2, each broadcast. */
inline Float4Pair splitPairs (Float4 v)
{
    return { broadcastLane0 (v), broadcastLane2 (v) };
}

/** (a1, a2, a3, a0). */
inline Float4 rotateLanes (Float4 a)
{
    return { _mm_shuffle_ps (a.v, a.v, _MM_SHUFFLE (0, 3, 2, 1)) };
}

/** q := (q1, q2, q3, p3): shifts the lanes of q down by one and feeds p's lane 3 in at the top. */
inline void shiftIn (Float4 p, Float4& q)
{
    const __m128 q3p3 = _mm_shuffle_ps (q.v, p.v, _MM_SHUFFLE (3, 3, 3, 3)); // (q3, q3, p3, p3)
    q.v = _mm_shuffle_ps (q.v, q3p3, _MM_SHUFFLE (2, 0, 2, 1));              // (q1, q2, q3, p3)
}

/** (q1, p1, q3, p3). */
inline Float4 interleaveOdd (Float4 p, Float4 q)
{
    const __m128 odd = _mm_shuffle_ps (q.v, p.v, _MM_SHUFFLE (3, 1, 3, 1)); // (q1, q3, p1, p3)
    return { _mm_shuffle_ps (odd, odd, _MM_SHUFFLE (3, 1, 2, 0)) };
}

/** (p0, p1, p2, q3). */
inline Float4 withLane3 (Float4 p, Float4 q)
{
    const __m128 p2q3 = _mm_shuffle_ps (p.v, q.v, _MM_SHUFFLE (3, 3, 2, 2)); // (p2, p2, q3, q3)
    return { _mm_shuffle_ps (p.v, p2q3, _MM_SHUFFLE (2, 0, 1, 0)) };
}

/** (a0 + a1) + (a2 + a3) in all lanes. */
inline Float4 horizontalSum (Float4 a)
{
    const __m128 pairs = _mm_add_ps (a.v, _mm_shuffle_ps (a.v, a.v, _MM_SHUFFLE (2, 3, 0, 1)));
    const __m128 lo = _mm_shuffle_ps (pairs, pairs, _MM_SHUFFLE (0, 0, 0, 0));
    const __m128 hi = _mm_shuffle_ps (pairs, pairs, _MM_SHUFFLE (2, 2, 2, 2));
    return { _mm_add_ps (lo, hi) };
}

/** out[i] = splat(floats[i]) for i < n. */
inline void splatArray (const float* floats, Float4* out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = splat (floats[i]);
}

/** Frees memory from allocateLaneBytes or allocateLanes. */
struct AlignedFree
{
    void operator() (void* p) const noexcept { ::operator delete[](p, std::align_val_t{ alignof (Float4) }); }
};

/** Owned 16-byte aligned storage. */
template <typename T>
using AlignedArray = std::unique_ptr<T[], AlignedFree>;

/** n bytes aligned to 16, uninitialised; null when the allocation fails. */
inline AlignedArray<std::uint8_t> allocateLaneBytes (std::size_t bytes)
{
    return AlignedArray<std::uint8_t> (
        static_cast<std::uint8_t*> (::operator new[](bytes, std::align_val_t{ alignof (Float4) }, std::nothrow)));
}

/** n zeroed Float4 slots; null when the allocation fails. */
inline AlignedArray<Float4> allocateLanes (std::size_t n)
{
    auto* p = static_cast<Float4*> (
        ::operator new[](n * sizeof (Float4), std::align_val_t{ alignof (Float4) }, std::nothrow));
    if (p != nullptr)
        for (std::size_t i = 0; i < n; ++i)
            p[i] = zero();
    return AlignedArray<Float4> (p);
}

} // namespace halvane
