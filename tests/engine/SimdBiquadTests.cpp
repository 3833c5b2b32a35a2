#include "Float4Maths.h"
#include "SimdBiquad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>

using namespace halvane;

namespace
{
constexpr double kPi = 3.14159265358979323846;

struct Coefficients
{
    double b0, b1, b2, a0, a1, a2;
};

double magnitude (const Coefficients& c, double f, double fs)
{
    const std::complex<double> z1 = std::polar (1.0, -2.0 * kPi * f / fs);
    const auto z2 = z1 * z1;
    return std::abs ((c.b0 + c.b1 * z1 + c.b2 * z2) / (c.a0 + c.a1 * z1 + c.a2 * z2));
}

double magnitude (const BiquadCoefficients4& c, double f, double fs)
{
    return magnitude (
        Coefficients{ lane (c.b0, 0), lane (c.b1, 0), lane (c.b2, 0), 1.0, lane (c.a1, 0), lane (c.a2, 0) }, f, fs);
}

/** The textbook designs in double precision; the peak uses this engine's bandwidth term 2 sin(w0) / Q. */
Coefficients cookbook (int type, double fs, double f0, double q, double gain)
{
    const double w0 = 2.0 * kPi * f0 / fs, cs = std::cos (w0), sn = std::sin (w0);
    const double a = std::sqrt (gain);
    switch (type)
    {
        case HighPass:
        case LowPass:
        {
            const double alpha = sn / (2.0 / std::sqrt (2.0)); // Q = 1/sqrt(2)
            const double b = type == LowPass ? (1.0 - cs) / 2.0 : (1.0 + cs) / 2.0;
            return { b, type == LowPass ? 2.0 * b : -2.0 * b, b, 1.0 + alpha, -2.0 * cs, 1.0 - alpha };
        }
        case Peak:
        {
            const double alpha = 2.0 * sn / q;
            return { 1.0 + alpha * a, -2.0 * cs, 1.0 - alpha * a, 1.0 + alpha / a, -2.0 * cs, 1.0 - alpha / a };
        }
        case LowShelf:
        {
            const double beta = 2.0 * std::sqrt (a) * sn / (2.0 * q);
            return { a * ((a + 1) - (a - 1) * cs + beta), 2 * a * ((a - 1) - (a + 1) * cs),
                     a * ((a + 1) - (a - 1) * cs - beta), (a + 1) + (a - 1) * cs + beta,
                     -2 * ((a - 1) + (a + 1) * cs),       (a + 1) + (a - 1) * cs - beta };
        }
        default:
        {
            const double beta = 2.0 * std::sqrt (a) * sn / (2.0 * q);
            return { a * ((a + 1) + (a - 1) * cs + beta), -2 * a * ((a - 1) + (a + 1) * cs),
                     a * ((a + 1) + (a - 1) * cs - beta), (a + 1) - (a - 1) * cs + beta,
                     2 * ((a - 1) - (a + 1) * cs),        (a + 1) - (a - 1) * cs - beta };
        }
    }
}

BiquadCoefficients4 design (int type, float fs, float f, float q, float gain)
{
    const Float4 F = splat (fs), Fr = splat (f), Q = splat (q), G = splat (gain);
    switch (type)
    {
        case HighPass:
            return designHighPass (F, Fr);
        case LowShelf:
            return designLowShelf (F, Fr, Q, G);
        case Peak:
            return designPeak (F, Fr, Q, G);
        case HighShelf:
            return designHighShelf (F, Fr, Q, G);
        default:
            return designLowPass (F, Fr);
    }
}

void expectSameCoefficients (const BiquadCoefficients4& a, const BiquadCoefficients4& b)
{
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (lane (a.b0, k), lane (b.b0, k));
        EXPECT_EQ (lane (a.b1, k), lane (b.b1, k));
        EXPECT_EQ (lane (a.b2, k), lane (b.b2, k));
        EXPECT_EQ (lane (a.a1, k), lane (b.a1, k));
        EXPECT_EQ (lane (a.a2, k), lane (b.a2, k));
    }
}

void run (SimdBiquad& band, int samples)
{
    for (int i = 0; i < samples; ++i)
        band.processSample (splat (0.25f));
}

double toDb (double g)
{
    return 20.0 * std::log10 (g);
}
} // namespace

struct DesignCase
{
    int type;
    float fs, f0, q, gainDb;
};

class BiquadDesigns : public ::testing::TestWithParam<DesignCase>
{
};

TEST_P (BiquadDesigns, MatchTheTextbookMagnitudeAcrossTheBand)
{
    const auto c = GetParam();
    const double gain = std::pow (10.0, c.gainDb / 20.0);
    const auto designed = design (c.type, c.fs, c.f0, c.q, static_cast<float> (gain));
    const auto reference = cookbook (c.type, c.fs, c.f0, c.q, gain);
    for (double f : { 20.0, 100.0, 0.5 * c.f0, static_cast<double> (c.f0), 2.0 * c.f0, 5000.0, 15000.0 })
        EXPECT_NEAR (toDb (magnitude (designed, f, c.fs)), toDb (magnitude (reference, f, c.fs)), 0.05) << f << " Hz";

    // anchor points of each band type
    const double atF0 = toDb (magnitude (designed, c.f0, c.fs));
    switch (c.type)
    {
        case HighPass:
        case LowPass:
            EXPECT_NEAR (atF0, -3.0103, 0.01);
            break;
        case Peak:
            EXPECT_NEAR (atF0, c.gainDb, 0.01);
            break;
        case LowShelf:
            EXPECT_NEAR (toDb (magnitude (designed, 1.0, c.fs)), c.gainDb, 0.01);
            break;
        default:
            EXPECT_NEAR (toDb (magnitude (designed, 0.499 * c.fs, c.fs)), c.gainDb, 0.05);
            break;
    }
}

std::string designName (const DesignCase& c)
{
    const char* const typeNames[]{ "HighPass", "LowShelf", "Peak", "HighShelf", "LowPass" };
    return std::string (typeNames[c.type]) + "_" + std::to_string (static_cast<int> (c.fs)) + "Hz";
}

INSTANTIATE_TEST_SUITE_P (EqBandTypes, BiquadDesigns,
                          ::testing::Values (DesignCase{ HighPass, 44100, 234.4f, 0.4f, 0 },
                                             DesignCase{ LowPass, 48000, 5009.8f, 0.2f, 0 },
                                             DesignCase{ Peak, 48000, 1000, 0.414f, -3.0f },
                                             DesignCase{ Peak, 44100, 5009.8f, 2.0f, 16.0f },
                                             DesignCase{ LowShelf, 48000, 300, 0.7f, 12.0f },
                                             DesignCase{ LowShelf, 96000, 300, 3.0f, -16.0f },
                                             DesignCase{ HighShelf, 48000, 3000, 0.7f, -9.0f },
                                             DesignCase{ HighShelf, 44100, 8000, 0.2f, 6.0f }),
                          [] (const auto& design) { return designName (design.param); });

TEST (SimdBiquad, StartsFlatAndRedesignsOnItsFirstSample)
{
    SimdBiquad band;
    band.setSampleRate (splat (48000));
    std::mt19937 rng (1);
    std::uniform_real_distribution<float> noise (-1, 1);
    for (int i = 0; i < 100; ++i)
    {
        const float x = noise (rng);
        EXPECT_NEAR (lane (band.processSample (splat (x)), 0), x, 1e-6f);
    }
    expectSameCoefficients (band.getCoefficients(), design (Peak, 48000, 1000, 0.1f, 1.0f));
}

TEST (SimdBiquad, FrequencyGlidesForExactly256SamplesThenHoldsTheTarget)
{
    SimdBiquad band;
    band.setGain (splat (2.0f));
    run (band, 300);
    band.setFrequency (splat (3000.0f));
    float f = 1000.0f;
    const float step = (3000.0f - 1000.0f) / 256.0f;
    for (int k = 1; k <= 256; ++k)
    {
        run (band, 1);
        f += step;
        expectSameCoefficients (band.getCoefficients(), design (Peak, 44100, f, 0.1f, 2.0f));
    }
    run (band, 1);
    expectSameCoefficients (band.getCoefficients(), design (Peak, 44100, 3000.0f, 0.1f, 2.0f));
}

TEST (SimdBiquad, PassFiltersHoldTheGainGlideUntilAShelfOrPeakReturns)
{
    SimdBiquad band;
    run (band, 1);
    band.setGain (splat (4.0f));
    run (band, 10);
    band.setType (HighPass);
    run (band, 50);
    expectSameCoefficients (band.getCoefficients(), design (HighPass, 44100, 1000, 0.1f, 1));
    band.setType (Peak); // takes the eleventh step
    run (band, 244);     // 255 steps
    float g = 1.0f;
    for (int i = 0; i < 255; ++i)
        g += 3.0f / 256.0f;
    expectSameCoefficients (band.getCoefficients(), design (Peak, 44100, 1000, 0.1f, g));
    run (band, 2);
    expectSameCoefficients (band.getCoefficients(), design (Peak, 44100, 1000, 0.1f, 4.0f));
}

TEST (SimdBiquad, BypassGlidesFromTheTargetGainToFlatAndReturnsAtOnce)
{
    SimdBiquad band;
    band.setType (LowShelf);
    run (band, 1);
    band.setGain (splat (4.0f));
    run (band, 10);
    band.setBypassed (true);
    EXPECT_TRUE (band.isBypassed());
    run (band, 1);
    expectSameCoefficients (band.getCoefficients(), design (Peak, 44100, 1000, 0.1f, 4.0f + (1.0f - 4.0f) / 256.0f));
    run (band, 255);
    const auto& flat = band.getCoefficients(); // numerator equal to denominator
    EXPECT_NEAR (lane (flat.b0, 0), 1.0f, 1e-6f);
    EXPECT_EQ (lane (flat.b1, 0), lane (flat.a1, 0));
    EXPECT_NEAR (lane (flat.b2, 0), lane (flat.a2, 0), 1e-6f);

    band.setBypassed (false);
    run (band, 1);
    // the gain glide was held while bypassed: 10 of its steps were taken, the 11th now
    float g = 1.0f;
    for (int i = 0; i < 11; ++i)
        g += 3.0f / 256.0f;
    expectSameCoefficients (band.getCoefficients(), design (LowShelf, 44100, 1000, 0.1f, g));
}

TEST (BiquadSection4, FiltersAsTheBandWithTheSameCoefficients)
{
    SimdBiquad band;
    band.setType (LowPass);
    band.setFrequency (splat (2000.0f));
    run (band, 300);
    band.reset(); // settles on the target design, with the state cleared
    run (band, 1);
    band.reset();
    BiquadSection4 section;
    section.setCoefficients (band.getCoefficients());
    for (int n = 0; n < 50; ++n)
    {
        const Float4 x = fromLanes (n == 0 ? 1.0f : 0.0f, 0.5f, -0.25f, 0.0f);
        const Float4 a = band.processSample (x), b = section.process (x);
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ (lane (a, k), lane (b, k)) << n;
    }
    section.clear();
    EXPECT_EQ (lane (section.process (one()), 0), lane (band.getCoefficients().b0, 0));
}

TEST (SimdBiquad, AnUnknownTypeKeepsThePreviousDesign)
{
    SimdBiquad band;
    band.setType (HighShelf);
    band.setGain (splat (3.0f));
    run (band, 300);
    const auto before = band.getCoefficients();
    band.setType (5);
    run (band, 10);
    expectSameCoefficients (band.getCoefficients(), before);
}

TEST (SimdBiquad, StereoChannelsAreIndependent)
{
    SimdBiquad band;
    band.setType (LowPass);
    band.setFrequency (splat (500.0f));
    for (int i = 0; i < 500; ++i)
    {
        Float4 left = splat (1.0f), right = zero();
        band.processStereo (left, right);
        ASSERT_EQ (lane (right, 0), 0.0f);
        ASSERT_EQ (lane (right, 3), 0.0f);
        ASSERT_EQ (lane (left, 0), lane (left, 3));
    }
}

// A new rate used to keep the old curve until some setting moved.
TEST (SimdBiquad, NewSampleRateRedesignsOnTheNextSample)
{
    SimdBiquad band;
    band.setType (LowPass);
    run (band, 10);
    band.setSampleRate (splat (96000.0f));
    run (band, 1);
    expectSameCoefficients (band.getCoefficients(), design (LowPass, 96000, 1000, 0.1f, 1));
}

// A reset in the middle of a glide used to freeze the half-way curve.
TEST (SimdBiquad, ResetDuringAGlideRedesignsAtTheTarget)
{
    SimdBiquad band;
    band.setGain (splat (2.0f));
    band.setFrequency (splat (4000.0f));
    run (band, 100);
    band.reset();
    run (band, 1);
    expectSameCoefficients (band.getCoefficients(), design (Peak, 44100, 4000, 0.1f, 2.0f));
}

// Designs at or above half the rate used to turn unstable (NaN within a few hundred samples at 8 kHz).
TEST (SimdBiquad, FrequenciesAboveNyquistAreLimitedJustBelowIt)
{
    for (int type : { HighPass, LowShelf, Peak, HighShelf, LowPass })
    {
        SimdBiquad band;
        band.setSampleRate (splat (8000.0f));
        band.setType (type);
        band.setQ (splat (0.225641f));
        band.setGain (dbToGain4 (splat (2.871815f)));
        band.setFrequency (splat (5009.8164f));
        std::mt19937 rng (2);
        std::uniform_real_distribution<float> noise (-1, 1);
        for (int i = 0; i < 4000; ++i)
            ASSERT_TRUE (std::isfinite (lane (band.processSample (splat (noise (rng))), 0))) << type << " at " << i;
        band.reset(); // settles the last glide step exactly on the targets
        run (band, 1);
        expectSameCoefficients (band.getCoefficients(),
                                design (type, 8000, 8000 * 0.49f, 0.225641f, lane (dbToGain4 (splat (2.871815f)), 0)));
    }
}
