#include "EqResponse.h"

#include <EngineConstants.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double pi = halvane::kPi;
constexpr double twoPi = 2.0 * halvane::kPi;
// ln(10) / 20: exp(dB x this) is 10^(dB / 20).
constexpr double nepersPerDb = 0.1151292546497022;
// The display never designs a peak or shelf below this frequency.
constexpr double lowestShapedFrequencyHz = 2.0;
// The audio band limits every design to this fraction of the rate (at and above half the rate a design is
// unstable or folds back); the display limits alike, so that the curve shows what plays.
constexpr double highestDesignFraction = 0.49;
static_assert (static_cast<float> (highestDesignFraction) == halvane::kHighestDesignFrequencyRatio);
// The audio peak's bandwidth term is 2 sin(w0) / Q, four times the textbook sin(w0) / (2 Q).
constexpr double peakAlphaScale = 2.0;
constexpr double silentGain = 1.0e-5;
constexpr double silentDb = -100.0;

double highestDesignFrequency (double fsHz, double fHz)
{
    return std::min (fHz, fsHz * highestDesignFraction);
}

/** The shaped bands' common terms. */
struct ShapeTerms
{
    double sn, cs, a;
};

ShapeTerms shapeTerms (double fsHz, double fHz, double gain)
{
    const auto f = highestDesignFrequency (fsHz, std::max (fHz, lowestShapedFrequencyHz));
    const auto w0 = f * twoPi / fsHz;
    // The gain reaches the design as a float, so its square root is taken in single precision.
    const auto a = std::max (0.0f, std::sqrt ((float) gain));
    return { std::sin (w0), std::cos (w0), (double) a };
}

/** tan(pi f / fs), the bilinear transform's prewarped corner. */
double prewarp (double fsHz, double fHz)
{
    return std::tan (highestDesignFrequency (fsHz, fHz) * pi / fsHz);
}
} // namespace

CurveCoefficients curveNormalise (double b0, double b1, double b2, double a0, double a1, double a2)
{
    const auto inverse = 1.0 / a0;
    return { (float) (b0 * inverse), (float) (b1 * inverse), (float) (b2 * inverse),
             (float) (a1 * inverse), (float) (a2 * inverse), true };
}

CurveCoefficients curveHighPass (double fsHz, double fHz)
{
    const auto k = prewarp (fsHz, fHz);
    const auto r = std::sqrt (2.0);
    const auto n = 1.0 / (r * k + 1.0 + k * k);
    return { (float) n,
             (float) (-2.0 * n),
             (float) n,
             (float) (2.0 * n * (k * k - 1.0)),
             (float) ((1.0 - r * k + k * k) * n),
             true };
}

CurveCoefficients curveLowPass (double fsHz, double fHz)
{
    const auto c = 1.0 / prewarp (fsHz, fHz);
    const auto r = std::sqrt (2.0);
    const auto n = 1.0 / (r * c + 1.0 + c * c);
    return {
        (float) n, (float) (2.0 * n), (float) n, (float) (2.0 * n * (1.0 - c * c)), (float) ((1.0 - r * c + c * c) * n),
        true
    };
}

CurveCoefficients curvePeak (double fsHz, double fHz, double q, double gain)
{
    const auto [sn, cs, a] = shapeTerms (fsHz, fHz, gain);
    const auto alpha = sn * peakAlphaScale / q;
    return curveNormalise (1.0 + alpha * a, -2.0 * cs, 1.0 - alpha * a, 1.0 + alpha / a, -2.0 * cs, 1.0 - alpha / a);
}

CurveCoefficients curveLowShelf (double fsHz, double fHz, double q, double gain)
{
    const auto [sn, cs, a] = shapeTerms (fsHz, fHz, gain);
    const auto beta = sn * std::sqrt (a) / q;
    const auto ap1 = a + 1.0, am1 = a - 1.0;
    return curveNormalise (a * (ap1 - am1 * cs + beta), 2.0 * a * (am1 - ap1 * cs), a * (ap1 - am1 * cs - beta),
                           ap1 + am1 * cs + beta, -2.0 * (am1 + ap1 * cs), ap1 + am1 * cs - beta);
}

CurveCoefficients curveHighShelf (double fsHz, double fHz, double q, double gain)
{
    const auto [sn, cs, a] = shapeTerms (fsHz, fHz, gain);
    const auto beta = sn * std::sqrt (a) / q;
    const auto ap1 = a + 1.0, am1 = a - 1.0;
    return curveNormalise (a * (ap1 + am1 * cs + beta), -2.0 * a * (am1 + ap1 * cs), a * (ap1 + am1 * cs - beta),
                           ap1 - am1 * cs + beta, 2.0 * (am1 - ap1 * cs), ap1 - am1 * cs - beta);
}

CurveCoefficients curveResponse (int type, bool bypassed, double fsHz, double fHz, double q, double gain,
                                 const CurveCoefficients& previous)
{
    if (bypassed)
        return curvePeak (fsHz, fHz, q, 1.0);

    switch (type)
    {
        case 0:
            return curveHighPass (fsHz, fHz);
        case 1:
            return curveLowShelf (fsHz, fHz, q, gain);
        case 2:
            return curvePeak (fsHz, fHz, q, gain);
        case 3:
            return curveHighShelf (fsHz, fHz, q, gain);
        case 4:
            return curveLowPass (fsHz, fHz);
        default:
            return previous;
    }
}

double curveMagnitude (const CurveCoefficients& coefficients, double fHz, double fsHz)
{
    const auto w = (fHz / fsHz) * pi * 2.0;
    const auto s = std::sin (w), c = std::cos (w);
    const double b0 = coefficients.b0, b1 = coefficients.b1, b2 = coefficients.b2;
    const double a1 = coefficients.a1, a2 = coefficients.a2;
    const auto numeratorRe = b0 * (c * c - s * s) + b1 * c + b2;
    const auto numeratorIm = 2.0 * b0 * c * s + b1 * s;
    const auto denominatorRe = (c * c - s * s) + a1 * c + a2;
    const auto denominatorIm = 2.0 * c * s + a1 * s;
    return std::sqrt (numeratorRe * numeratorRe + numeratorIm * numeratorIm) /
           std::sqrt (denominatorRe * denominatorRe + denominatorIm * denominatorIm);
}

double dbToGain (double dB)
{
    return std::exp (dB * nepersPerDb);
}

double gainToDb (double gain)
{
    if (!(gain > silentGain))
        return silentDb;

    return 20.0 * std::log10 (gain);
}

double gainToPlotPosition (double dB, double minDb, double maxDb)
{
    if (dB > 0.0)
        return 0.5 + 0.5 * dB / maxDb;
    if (dB < 0.0)
        return 0.5 - 0.5 * dB / minDb;
    return 0.5;
}

int nearestBandType (double realTypeValue)
{
    // Far enough outside 0..4 to be no type, near enough to convert to int without overflow.
    constexpr double noTypeBeyond = 1.0e6;

    if (!(std::abs (realTypeValue) < noTypeBeyond))
        return -1;

    return (int) std::nearbyint (realTypeValue);
}

bool isUsableSampleRate (double fsHz)
{
    return std::isfinite (fsHz) && fsHz > 0.0;
}
