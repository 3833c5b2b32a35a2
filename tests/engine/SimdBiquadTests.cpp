#include "Float4Maths.h"
#include "RaisedCosine.h"
#include "SimdBiquad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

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

namespace
{
std::string designName (const DesignCase& c)
{
    const char* const typeNames[]{ "HighPass", "LowShelf", "Peak", "HighShelf", "LowPass" };
    return std::string (typeNames[c.type]) + "_" + std::to_string (static_cast<int> (c.fs)) + "Hz";
}
} // namespace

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
    // a band that has heard nothing (one that has crossfades, below)
    const auto run = [] (SimdBiquad& b, int samples)
    {
        for (int i = 0; i < samples; ++i)
            b.processSample (zero());
    };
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

namespace
{
constexpr float kCrossfadeRate = 48000.0f;
const int kCrossfadeSamples = static_cast<int> (std::lround (SimdBiquad::kCrossfadeSeconds * kCrossfadeRate));

/** Sample n of a 440 Hz sine at -12 dBFS. */
float sineAt (int n)
{
    return 0.25f * static_cast<float> (std::sin (2.0 * kPi * 440.0 * n / kCrossfadeRate));
}

/** A band at 48 kHz, set up by setUp, that has filtered the sine's first `heard` samples. */
template <typename SetUp>
SimdBiquad sineBand (SetUp&& setUp, int heard)
{
    SimdBiquad band;
    band.setSampleRate (splat (kCrossfadeRate));
    setUp (band);
    band.settle();
    for (int n = 0; n < heard; ++n)
        band.processSample (splat (sineAt (n)));
    return band;
}

/** The largest third difference of count samples of the sine through band from sample `from` on: a step or a kink
    in the output shows as a spike far above the sine's own (about 0.0002 of its peak). */
float largestThirdDifference (SimdBiquad& band, int from, int count)
{
    float y1 = 0.0f, y2 = 0.0f, y3 = 0.0f, largest = 0.0f;
    for (int n = 0; n < count; ++n)
    {
        const float y = lane (band.processSample (splat (sineAt (from + n))), 0);
        if (n >= 3)
            largest = std::max (largest, std::abs (y - 3.0f * y1 + 3.0f * y2 - y3));
        y3 = y2;
        y2 = y1;
        y1 = y;
    }
    return largest;
}

struct BandSwitch
{
    const char* name;
    void (*before) (SimdBiquad&);
    void (*change) (SimdBiquad&);
};

void peakAt800 (SimdBiquad& b)
{
    b.setFrequency (splat (800.0f));
    b.setQ (splat (0.7f));
    b.setGain (splat (4.0f));
}

const BandSwitch kBandSwitches[] = {
    { "peak to high-pass", peakAt800, [] (SimdBiquad& b) { b.setType (HighPass); } },
    { "peak to high shelf", peakAt800, [] (SimdBiquad& b) { b.setType (HighShelf); } },
    { "low-pass to low shelf",
      [] (SimdBiquad& b)
      {
          peakAt800 (b);
          b.setType (LowPass);
      },
      [] (SimdBiquad& b) { b.setType (LowShelf); } },
    { "back from bypass",
      [] (SimdBiquad& b)
      {
          peakAt800 (b);
          b.setType (HighPass);
          b.setBypassed (true);
      },
      [] (SimdBiquad& b) { b.setBypassed (false); } },
    { "leap of frequency, Q and gain", peakAt800,
      [] (SimdBiquad& b) { EXPECT_TRUE (b.jumpTo (splat (20.0f), splat (5.0f), splat (0.2f))); } },
};
} // namespace

// A switch that no glide can smooth sounds, for kCrossfadeSeconds, as the old filter (running on with its own state)
// blended into the new one along a rising half cosine, and as the new filter alone from then on.
TEST (SimdBiquad, SwitchesCrossfadeFromTheOldFilterToTheNewAlongAHalfCosine)
{
    for (const BandSwitch& s : kBandSwitches)
    {
        SimdBiquad band = sineBand (s.before, 1000);
        SimdBiquad old = band;
        s.change (band);
        ASSERT_TRUE (band.isCrossfading()) << s.name;
        SimdBiquad fresh = band; // the same switch, made at once
        fresh.settle();
        for (int p = 0; p < kCrossfadeSamples + 100; ++p)
        {
            const Float4 x = splat (sineAt (1000 + p));
            const Float4 y = band.processSample (x), o = old.processSample (x), n = fresh.processSample (x);
            const float g = p < kCrossfadeSamples ? raisedCosineGain (p, kCrossfadeSamples, true) : 1.0f;
            const Float4 expected = p < kCrossfadeSamples ? o + (n - o) * splat (g) : n;
            ASSERT_EQ (lane (y, 0), lane (expected, 0)) << s.name << " at " << p;
            ASSERT_EQ (lane (y, 3), lane (expected, 3)) << s.name << " at " << p;
        }
        EXPECT_FALSE (band.isCrossfading()) << s.name;
    }
}

// Each switch, and a bypass switched on from a pass filter, changes a sine with no step or kink beyond what the
// sine through either filter shows.
TEST (SimdBiquad, SwitchesLeaveNoClickOnASine)
{
    const auto highPassBypassed = [] (SimdBiquad& b)
    {
        peakAt800 (b);
        b.setType (HighPass);
    };
    std::vector<BandSwitch> switches (std::begin (kBandSwitches), std::end (kBandSwitches));
    switches.push_back ({ "bypass on", highPassBypassed, [] (SimdBiquad& b) { b.setBypassed (true); } });
    for (const BandSwitch& s : switches)
    {
        SimdBiquad band = sineBand (s.before, 1000);
        SimdBiquad steadyBefore = band;
        const float before = largestThirdDifference (steadyBefore, 1000, 480);
        s.change (band);
        // the new filter on the sine once the switch is long over
        SimdBiquad settled = band;
        largestThirdDifference (settled, 1000, 4000);
        const float after = largestThirdDifference (settled, 5000, 480);
        // switched at once, all but one of these spike 1.5 to 200 times as high
        EXPECT_LT (largestThirdDifference (band, 1000, 480), 1.25f * std::max (before, after)) << s.name;
    }
}

// A band that holds no sound has nothing to crossfade: switches land at once and leaps glide, as they always have.
TEST (SimdBiquad, ASilentBandSwitchesAtOnce)
{
    SimdBiquad band;
    band.setType (HighPass);
    EXPECT_FALSE (band.jumpTo (splat (20.0f), splat (5.0f), splat (0.2f)));
    band.setBypassed (true);
    EXPECT_FALSE (band.isCrossfading());
    // bypassed, the band passes the signal flat and keeps no state, so leaving it always crossfades
    band.processSample (splat (0.5f));
    band.setBypassed (false);
    EXPECT_TRUE (band.isCrossfading());
    band.reset();
    EXPECT_FALSE (band.isCrossfading());
}

// A run (processEach, and processRun that it serves, with a stride) gives the bits of processSample on each sample,
// whatever the run length and wherever a change falls in it: glides of frequency, Q and gain that end inside a run,
// type changes, a bypass gliding to flat and its end, a new rate, a reset in the middle of a glide, and long
// stretches with nothing moving. The filter's state carries from one run to the next as from one sample to the next.
TEST (SimdBiquad, ARunGivesTheBitsOfSingleSamples)
{
    struct Step
    {
        std::function<void (SimdBiquad&)> change;
        int samples;
    };
    const std::vector<Step> steps = {
        { [] (SimdBiquad& b)
          {
              b.setSampleRate (splat (48000.0f));
              b.setType (LowShelf);
              b.setFrequency (splat (200.0f));
              b.setGain (splat (4.0f));
              b.setQ (splat (0.7f));
          },
          300 },
        { [] (SimdBiquad& b) { b.setType (HighPass); }, 100 },
        { [] (SimdBiquad& b)
          {
              b.setType (Peak);
              b.setFrequency (fromLanes (500.0f, 1000.0f, 3000.0f, 8000.0f));
          },
          200 },
        { [] (SimdBiquad& b) { b.setBypassed (true); }, 300 },
        { [] (SimdBiquad& b) { b.setBypassed (false); }, 50 },
        { [] (SimdBiquad& b) { b.setSampleRate (splat (96000.0f)); }, 10 },
        { [] (SimdBiquad& b)
          {
              b.setGain (splat (0.25f));
              b.setQ (splat (3.0f));
          },
          100 },
        { [] (SimdBiquad& b) { b.reset(); }, 20 },
        { [] (SimdBiquad& b)
          {
              b.setType (LowPass);
              b.setFrequency (splat (12000.0f));
          },
          400 },
        { [] (SimdBiquad&) {}, 600 },
    };

    std::mt19937 rng (3);
    std::uniform_real_distribution<float> noise (-1, 1);
    for (const bool strided : { false, true })
        for (const int runLength : { 1, 7, 64, 100, 257, 1000 })
        {
            SimdBiquad single, run;
            for (std::size_t s = 0; s < steps.size(); ++s)
            {
                steps[s].change (single);
                steps[s].change (run);
                const auto count = static_cast<std::size_t> (steps[s].samples);
                // processRun's stride: the samples sit two apart, the others between them untouched
                std::vector<Float4> x (2 * count), expected (count);
                for (auto& v : x)
                    v = fromLanes (noise (rng), noise (rng), noise (rng), noise (rng));
                for (std::size_t i = 0; i < count; ++i)
                    expected[i] = single.processSample (x[strided ? 2 * i : i]);

                std::vector<Float4> y (count);
                for (std::size_t start = 0; start < count; start += static_cast<std::size_t> (runLength))
                {
                    const int n = static_cast<int> (std::min (static_cast<std::size_t> (runLength), count - start));
                    if (strided)
                    {
                        const std::vector<Float4> before (x);
                        run.processRun (x.data() + 2 * start, n, 2);
                        for (std::size_t i = start; i < start + static_cast<std::size_t> (n); ++i)
                        {
                            y[i] = x[2 * i];
                            ASSERT_EQ (std::memcmp (&x[2 * i + 1], &before[2 * i + 1], sizeof (Float4)), 0) << i;
                        }
                    }
                    else
                        run.processEach (
                            n, [&] (int i) { return x[start + static_cast<std::size_t> (i)]; },
                            [&] (int i, Float4 out) { y[start + static_cast<std::size_t> (i)] = out; });
                }
                for (std::size_t i = 0; i < count; ++i)
                    ASSERT_EQ (std::memcmp (&y[i], &expected[i], sizeof (Float4)), 0)
                        << (strided ? "processRun" : "processEach") << ", runs of " << runLength << ", step " << s
                        << ", sample " << i;
            }
        }
}
