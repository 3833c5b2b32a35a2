/*
 * Turns a band type, frequency, Q and linear gain into the five normalised coefficients of one
 * second-order section, four lanes at a time. designBand clamps the frequency and picks a
 * designer. The two passes are Butterworth sections built from the prewarped tan(pi f / fs). The
 * peak and the shelves start from sin and cos of w0 and divide a0 out through
 * normaliseCoefficients.
 */
#include "BiquadDesign.h"

#include "EngineConstants.h"
#include "Float4Maths.h"

namespace halvane
{

BiquadCoefficients4 normaliseCoefficients (Float4 b0, Float4 b1, Float4 b2, Float4 a0, Float4 a1, Float4 a2)
{
    // One reciprocal and five multiplies; a0 is not kept, since BiquadCoefficients4 has no slot
    // for it.
    const Float4 inv = one() / a0;
    return { b0 * inv, b1 * inv, b2 * inv, a1 * inv, a2 * inv };
}

namespace
{
/** Sine and cosine of w0 = 2 pi f / fs. */
SinCos4 angle (Float4 fs, Float4 f)
{
    return sinCos4 ((kVecPi * kVecTwo) * f / fs);
}

/** tan(pi f / fs), the bilinear transform's prewarped frequency. */
Float4 prewarp (Float4 fs, Float4 f)
{
    return tan4 (kVecPi * f / fs);
}

Float4 butterworthR()
{
    // The damping term sqrt(2), which makes the section maximally flat (Q = 1 / sqrt 2).
    return sqrt (kVecTwo);
}
} // namespace

BiquadCoefficients4 designHighPass (Float4 fs, Float4 f)
{
    const Float4 k = prewarp (fs, f);
    const Float4 r = butterworthR();
    const Float4 n = one() / (one() + r * k + k * k);
    // This is already divided by a0 = 1 + r k + k k, so it skips normaliseCoefficients. The
    // numerator 1, -2, 1 sums to 0, which gives silence at DC.
    return { n, -kVecTwo * n, n, kVecTwo * n * (k * k - one()), (one() - r * k + k * k) * n };
}

BiquadCoefficients4 designLowPass (Float4 fs, Float4 f)
{
    // Written with c = 1 / k: at DC the numerator sums to 4n and so does 1 + a1 + a2, a gain of
    // exactly 1.
    const Float4 c = one() / prewarp (fs, f);
    const Float4 r = butterworthR();
    const Float4 n = one() / (one() + r * c + c * c);
    return { n, kVecTwo * n, n, kVecTwo * n * (one() - c * c), (one() - r * c + c * c) * n };
}

BiquadCoefficients4 designPeak (Float4 fs, Float4 f, Float4 q, Float4 gain)
{
    const auto w = angle (fs, f);
    const Float4 a = sqrt (gain);
    const Float4 alpha = w.sin * kVecPeakAlphaScale / q;
    const Float4 b1 = -kVecTwo * w.cos;
    return normaliseCoefficients (one() + alpha * a, b1, one() - alpha * a, one() + alpha / a, b1, one() - alpha / a);
}

BiquadCoefficients4 designLowShelf (Float4 fs, Float4 f, Float4 q, Float4 gain)
{
    const auto w = angle (fs, f);
    const Float4 a = sqrt (gain);
    const Float4 beta = w.sin * sqrt (a) / q;
    const Float4 ap1 = a + one(), am1 = a - one();
    // At z = 1 the b terms sum to 4 a a (1 - cos w0) and the a terms to 4 (1 - cos w0), so the
    // shelf's gain at DC is a squared, the linear gain asked for.
    return normaliseCoefficients (a * (ap1 - am1 * w.cos + beta), kVecTwo * a * (am1 - ap1 * w.cos),
                                  a * (ap1 - am1 * w.cos - beta), ap1 + am1 * w.cos + beta,
                                  -kVecTwo * (am1 + ap1 * w.cos), ap1 + am1 * w.cos - beta);
}

BiquadCoefficients4 designHighShelf (Float4 fs, Float4 f, Float4 q, Float4 gain)
{
    const auto w = angle (fs, f);
    const Float4 a = sqrt (gain);
    const Float4 beta = w.sin * sqrt (a) / q;
    const Float4 ap1 = a + one(), am1 = a - one();
    return normaliseCoefficients (a * (ap1 + am1 * w.cos + beta), -kVecTwo * a * (am1 + ap1 * w.cos),
                                  a * (ap1 + am1 * w.cos - beta), ap1 - am1 * w.cos + beta,
                                  kVecTwo * (am1 - ap1 * w.cos), ap1 - am1 * w.cos - beta);
}

BiquadCoefficients4 designBand (int type, Float4 fs, Float4 f, Float4 q, Float4 gain)
{
    const Float4 limited = min (f, fs * kHighestDesignFrequencyRatio);
    switch (type)
    {
        case HighPass:
            return designHighPass (fs, limited);
        case LowShelf:
            return designLowShelf (fs, limited, q, gain);
        case Peak:
            return designPeak (fs, limited, q, gain);
        case HighShelf:
            return designHighShelf (fs, limited, q, gain);
        case LowPass:
            return designLowPass (fs, limited);
        default:
            return flatSection();
    }
}

} // namespace halvane
