#pragma once

#include "Float4.h"

namespace halvane
{
// Branch-free four-lane versions of the single-precision Cephes sinf, cosf, logf and expf: the same range reduction
// and minimax polynomials, with lane masks in place of the branches.

namespace float4maths
{
inline __m128i asInt (__m128 v)
{
    return _mm_castps_si128 (v);
}
inline __m128 asFloat (__m128i v)
{
    return _mm_castsi128_ps (v);
}
inline __m128 signMask()
{
    return asFloat (_mm_set1_epi32 (static_cast<int> (0x80000000u)));
}

/** The shared reduction of sine and cosine: |x| reduced to z in [-pi/4, pi/4] and the octant j. */
struct TrigReduction
{
    __m128 z;
    __m128i j;
};

inline TrigReduction reduce (__m128 x)
{
    const __m128 xa = _mm_andnot_ps (signMask(), x);
    __m128i j = _mm_cvttps_epi32 (_mm_mul_ps (xa, _mm_set1_ps (1.27323954f))); // 4 / pi
    j = _mm_and_si128 (_mm_add_epi32 (j, _mm_set1_epi32 (1)), _mm_set1_epi32 (~1));
    const __m128 y = _mm_cvtepi32_ps (j);
    // pi/4 in three parts, so that the subtraction stays exact for moderate arguments
    __m128 z = _mm_sub_ps (xa, _mm_mul_ps (y, _mm_set1_ps (0.78515625f)));
    z = _mm_sub_ps (z, _mm_mul_ps (y, _mm_set1_ps (2.4187564849853515625e-4f)));
    z = _mm_sub_ps (z, _mm_mul_ps (y, _mm_set1_ps (3.77489497744594108e-8f)));
    return { z, j };
}

inline __m128 sinPolynomial (__m128 z, __m128 zz)
{
    __m128 p = _mm_add_ps (_mm_set1_ps (8.3321608736e-3f), _mm_mul_ps (zz, _mm_set1_ps (-1.9515295891e-4f)));
    p = _mm_add_ps (_mm_set1_ps (-1.6666654611e-1f), _mm_mul_ps (zz, p));
    return _mm_add_ps (z, _mm_mul_ps (_mm_mul_ps (z, zz), p));
}

inline __m128 cosPolynomial (__m128 zz)
{
    __m128 p = _mm_add_ps (_mm_set1_ps (-1.388731625493765e-3f), _mm_mul_ps (zz, _mm_set1_ps (2.443315711809948e-5f)));
    p = _mm_add_ps (_mm_set1_ps (4.166664568298827e-2f), _mm_mul_ps (zz, p));
    const __m128 head = _mm_sub_ps (_mm_set1_ps (1.0f), _mm_mul_ps (zz, _mm_set1_ps (0.5f)));
    return _mm_add_ps (head, _mm_mul_ps (_mm_mul_ps (zz, zz), p));
}

/** Picks the sine polynomial where bit 1 of j is clear and the cosine polynomial elsewhere. */
inline __m128 selectPolynomial (__m128i j, __m128 sinP, __m128 cosP)
{
    const __m128 useSin = asFloat (_mm_cmpeq_epi32 (_mm_and_si128 (j, _mm_set1_epi32 (2)), _mm_setzero_si128()));
    return _mm_or_ps (_mm_and_ps (useSin, sinP), _mm_andnot_ps (useSin, cosP));
}

/** The sign bit for bit 2 of j moved to bit 31. */
inline __m128 octantSign (__m128i j)
{
    return asFloat (_mm_slli_epi32 (_mm_and_si128 (j, _mm_set1_epi32 (4)), 29));
}
} // namespace float4maths

/** Sine and cosine of the same argument. */
struct SinCos4
{
    Float4 sin, cos;
};

/** Sine and cosine from one reduction; arguments within a few multiples of pi. */
inline SinCos4 sinCos4 (Float4 x)
{
    using namespace float4maths;
    const auto r = reduce (x.v);
    const __m128 zz = _mm_mul_ps (r.z, r.z);
    const __m128 sp = sinPolynomial (r.z, zz);
    const __m128 cp = cosPolynomial (zz);

    const __m128 sinSign = _mm_xor_ps (_mm_and_ps (x.v, signMask()), octantSign (r.j));
    const __m128 s = _mm_xor_ps (selectPolynomial (r.j, sp, cp), sinSign);

    const __m128i jc = _mm_sub_epi32 (r.j, _mm_set1_epi32 (2));
    const __m128 cosSign = asFloat (_mm_slli_epi32 (_mm_andnot_si128 (jc, _mm_set1_epi32 (4)), 29));
    const __m128 c = _mm_xor_ps (selectPolynomial (jc, sp, cp), cosSign);
    return { { s }, { c } };
}

/** Sine, lane-wise. */
inline Float4 sin4 (Float4 x)
{
    return sinCos4 (x).sin;
}
/** Cosine, lane-wise; even in x bit for bit. */
inline Float4 cos4 (Float4 x)
{
    return sinCos4 (x).cos;
}
/** Tangent as sine over cosine of one reduction; +-infinity where the cosine evaluates to 0. */
inline Float4 tan4 (Float4 x)
{
    const auto sc = sinCos4 (x);
    return sc.sin / sc.cos;
}

/** Natural logarithm; NaN in lanes <= 0 (and NaN lanes), denormals treated as the smallest normal float. */
inline Float4 log4 (Float4 x)
{
    using namespace float4maths;
    const __m128 invalid = _mm_cmpngt_ps (x.v, _mm_setzero_ps());       // <= 0 or NaN
    __m128 m = _mm_max_ps (x.v, asFloat (_mm_set1_epi32 (0x00800000))); // smallest normal float

    __m128i biased = _mm_srli_epi32 (asInt (m), 23);
    m = _mm_or_ps (_mm_and_ps (m, asFloat (_mm_set1_epi32 (~0x7f800000))), _mm_set1_ps (0.5f)); // mantissa in [0.5, 1)
    __m128 e = _mm_cvtepi32_ps (_mm_sub_epi32 (biased, _mm_set1_epi32 (126)));

    const __m128 belowSqrtHalf = _mm_cmplt_ps (m, _mm_set1_ps (0.707106781186547524f));
    const __m128 extra = _mm_and_ps (m, belowSqrtHalf);
    m = _mm_sub_ps (m, _mm_set1_ps (1.0f));
    e = _mm_sub_ps (e, _mm_and_ps (_mm_set1_ps (1.0f), belowSqrtHalf));
    m = _mm_add_ps (m, extra);

    const __m128 z = _mm_mul_ps (m, m);
    static constexpr float kLogP[] = { 7.0376836292e-2f,  -1.1514610310e-1f, 1.1676998740e-1f,
                                       -1.2420140846e-1f, 1.4249322787e-1f,  -1.6668057665e-1f,
                                       2.0000714765e-1f,  -2.4999993993e-1f, 3.3333331174e-1f };
    __m128 y = _mm_set1_ps (kLogP[0]);
    for (int i = 1; i < 9; ++i)
        y = _mm_add_ps (_mm_mul_ps (y, m), _mm_set1_ps (kLogP[i]));
    y = _mm_mul_ps (_mm_mul_ps (y, m), z);

    y = _mm_add_ps (y, _mm_mul_ps (e, _mm_set1_ps (-2.12194440e-4f)));
    y = _mm_sub_ps (y, _mm_mul_ps (z, _mm_set1_ps (0.5f)));
    __m128 result = _mm_add_ps (m, y);
    result = _mm_add_ps (result, _mm_mul_ps (e, _mm_set1_ps (0.693359375f)));
    return { _mm_or_ps (result, invalid) };
}

/** e^x, with x limited to +-88.3762626647949 so that the result stays finite. */
inline Float4 exp4 (Float4 x)
{
    using namespace float4maths;
    constexpr float kLimit = 88.3762626647949f;
    __m128 r = _mm_max_ps (_mm_min_ps (x.v, _mm_set1_ps (kLimit)), _mm_set1_ps (-kLimit));

    // n = floor(x / ln 2 + 0.5): truncate, then step down where the truncation went up
    const __m128 fx = _mm_add_ps (_mm_mul_ps (r, _mm_set1_ps (1.44269504088896341f)), _mm_set1_ps (0.5f));
    __m128 n = _mm_cvtepi32_ps (_mm_cvttps_epi32 (fx));
    n = _mm_sub_ps (n, _mm_and_ps (_mm_cmpgt_ps (n, fx), _mm_set1_ps (1.0f)));

    r = _mm_sub_ps (r, _mm_mul_ps (n, _mm_set1_ps (0.693359375f)));
    r = _mm_sub_ps (r, _mm_mul_ps (n, _mm_set1_ps (-2.12194440e-4f)));
    const __m128 rr = _mm_mul_ps (r, r);

    static constexpr float kExpP[] = { 1.9875691500e-4f, 1.3981999507e-3f, 8.3334519073e-3f,
                                       4.1665795894e-2f, 1.6666665459e-1f, 5.0000001201e-1f };
    __m128 y = _mm_set1_ps (kExpP[0]);
    for (int i = 1; i < 6; ++i)
        y = _mm_add_ps (_mm_mul_ps (y, r), _mm_set1_ps (kExpP[i]));
    y = _mm_add_ps (_mm_add_ps (_mm_mul_ps (y, rr), r), _mm_set1_ps (1.0f));

    const __m128i exponent = _mm_add_epi32 (_mm_cvttps_epi32 (n), _mm_set1_epi32 (127));
    return { _mm_mul_ps (y, asFloat (_mm_slli_epi32 (exponent, 23))) };
}

/** base^x as e^(x ln base); the exponent is limited as in exp4. */
inline Float4 pow4 (Float4 base, Float4 x)
{
    return exp4 (x * log4 (base));
}

/** 10^(dB / 20): decibels to a linear amplitude; exactly 1 for 0 dB. */
inline Float4 dbToGain4 (Float4 dB)
{
    return exp4 (splat (0.115129255f) * dB); // ln 10 / 20 as the nearest float
}

} // namespace halvane
