// The EQ display's band designs: their shapes, limits and the conversions around them.
#include "EqResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Reads a design's response in dB at fHz for a rate of fsHz. gainToDb floors at -100 dB, so a deep
// stop band reads -100 rather than minus infinity.
double dbAt (const CurveCoefficients& c, double fHz, double fsHz)
{
    return gainToDb (curveMagnitude (c, fHz, fsHz));
}

TEST (EqResponse, PassFiltersAreThreeDbDownAtTheirCornerAndFlatInTheirPassBand)
{
    const struct
    {
        double fs, f;
    } cases[] = { { 44100, 20 }, { 44100, 100 }, { 44100, 1000 }, { 48000, 10000 }, { 96000, 20000 } };

    for (const auto& c : cases)
    {
        // The pass designs take only a rate and a corner. -3.0103 dB is 20·log10(1/√2), the
        // half-power point that each one must hit at its corner.
        const auto highPass = curveHighPass (c.fs, c.f);
        const auto lowPass = curveLowPass (c.fs, c.f);
        EXPECT_TRUE (highPass.valid && lowPass.valid);
        EXPECT_NEAR (dbAt (highPass, c.f, c.fs), -3.0103, 0.01) << c.fs << " " << c.f;
        EXPECT_NEAR (dbAt (lowPass, c.f, c.fs), -3.0103, 0.01) << c.fs << " " << c.f;
        // Each pass band is checked at its far end: the high pass at half the rate, the low pass
        // at 0 Hz.
        EXPECT_NEAR (dbAt (highPass, c.fs / 2, c.fs), 0.0, 0.01) << c.fs << " " << c.f;
        // Float coefficients of a corner far below the rate round the pass band by a few hundredths of a dB, as
        // the audio filter's do.
        EXPECT_NEAR (dbAt (lowPass, 0.0, c.fs), 0.0, 0.1) << c.fs << " " << c.f;
        // 12 dB per octave: two octaves into the stop band lie about 24 dB down.
        if (c.f / 4 > 10 && c.f * 4 < c.fs / 4)
        {
            // Only two cases pass the guard above: 44100/100 (25 Hz and 400 Hz) and 44100/1000
            // (250 Hz and 4 kHz). 20 Hz fails because 5 Hz is not above 10, and 10 kHz at 48 kHz
            // fails because 40 kHz is not below 12 kHz.
            EXPECT_NEAR (dbAt (highPass, c.f / 4, c.fs), -24.1, 0.5) << c.fs << " " << c.f;
            EXPECT_NEAR (dbAt (lowPass, c.f * 4, c.fs), -24.1, 1.5) << c.fs << " " << c.f;
        }
    }
}

TEST (EqResponse, ShapedBandsReachTheirGain)
{
    const struct
    {
        double fs, f, q, dB;
    } cases[] = { { 44100, 234.4, 0.41, -3.04 },
                  { 44100, 5010, 0.23, 2.87 },
                  { 48000, 1000, 5.0, 16.0 },
                  { 96000, 60, 0.1, -16.0 },
                  { 44100, 20000, 1.0, 9.0 } };

    for (const auto& c : cases)
    {
        // The designs take linear gain, so each case's dB is converted first; 16 dB becomes about
        // 6.30957.
        const auto gain = dbToGain (c.dB);
        EXPECT_NEAR (dbAt (curvePeak (c.fs, c.f, c.q, gain), c.f, c.fs), c.dB, 0.01) << c.f;
        // Each shape is probed where it should reach its full gain: the peak at its centre, the
        // low shelf at 0 Hz and the high shelf at half the rate. The low shelf gets 0.05 dB at 0
        // Hz, as the low pass gets extra room there.
        EXPECT_NEAR (dbAt (curveLowShelf (c.fs, c.f, c.q, gain), 0.0, c.fs), c.dB, 0.05) << c.f;
        EXPECT_NEAR (dbAt (curveHighShelf (c.fs, c.f, c.q, gain), c.fs / 2, c.fs), c.dB, 0.01) << c.f;
        // Far from the band the shaped designs leave the signal alone.
        EXPECT_NEAR (dbAt (curveLowShelf (c.fs, c.f, c.q, gain), c.fs / 2, c.fs), 0.0, 0.01) << c.f;
    }
}

TEST (EqResponse, UnityGainAndBypassAreFlat)
{
    const auto unity = curvePeak (44100, 1000, 0.7, 1.0);
    // The arguments are type, bypass flag, rate, frequency, Q, linear gain and the coefficients to
    // keep. With bypass set, a 12 dB gain must still give a flat response.
    const auto bypassed = curveResponse (0, true, 44100, 1000, 0.7, dbToGain (12.0), {});

    for (const double f : { 0.0, 20.0, 1000.0, 10000.0, 22050.0 })
    {
        EXPECT_NEAR (dbAt (unity, f, 44100), 0.0, 1.0e-4) << f;
        EXPECT_NEAR (dbAt (bypassed, f, 44100), 0.0, 1.0e-4) << f;
    }
}

TEST (EqResponse, EachTypeSelectsItsDesignAndOthersKeepThePrevious)
{
    const double fs = 48000, f = 2000, q = 0.9, gain = dbToGain (-7.0);
    const CurveCoefficients designs[] = { curveHighPass (fs, f), curveLowShelf (fs, f, q, gain),
                                          curvePeak (fs, f, q, gain), curveHighShelf (fs, f, q, gain),
                                          curveLowPass (fs, f) };
    // Each field holds a distinct power of two, so any field taken from a design instead of kept
    // shows up in the comparisons below.
    const CurveCoefficients previous{ 0.5f, 0.25f, 0.125f, 0.0625f, 0.03125f, true };

    // The loop runs from one below the valid types to one above, so both out-of-range ends must
    // return previous unchanged.
    for (int type = -1; type <= bandTypeCount; ++type)
    {
        const auto response = curveResponse (type, false, fs, f, q, gain, previous);
        // The designs array is ordered by type number, so designs[type] is the expected design.
        // Exact float equality holds because the same function gets the same inputs.
        const auto& expected = type >= 0 && type < bandTypeCount ? designs[type] : previous;
        EXPECT_EQ (response.b0, expected.b0) << type;
        EXPECT_EQ (response.b1, expected.b1) << type;
        EXPECT_EQ (response.b2, expected.b2) << type;
        EXPECT_EQ (response.a1, expected.a1) << type;
        EXPECT_EQ (response.a2, expected.a2) << type;
    }
}

TEST (EqResponse, DesignsStayBelowHalfTheRateAndAboveTwoHertz)
{
    // The audio band limits every design to 0.49 of the rate; the display must draw that design.
    const auto limited = curvePeak (44100, 0.49 * 44100, 2.0, 4.0);
    const auto above = curvePeak (44100, 22000, 2.0, 4.0);
    EXPECT_EQ (above.b0, limited.b0);
    EXPECT_EQ (above.a1, limited.a1);
    EXPECT_EQ (curveLowPass (44100, 30000).a1, curveLowPass (44100, 0.49 * 44100).a1);

    // The low end is clamped at 2 Hz, so a 1 Hz shelf must equal the 2 Hz one.
    const auto lowest = curveLowShelf (44100, 2.0, 1.0, 2.0);
    EXPECT_EQ (curveLowShelf (44100, 1.0, 1.0, 2.0).a1, lowest.a1);
    EXPECT_EQ (curveLowShelf (44100, 1.0, 1.0, 2.0).b0, lowest.b0);

    // At 32 kHz a 20 kHz band lies above half the rate: every type must still be stable and finite.
    for (int type = 0; type < bandTypeCount; ++type)
    {
        // 20 kHz lies above the 16 kHz half rate, so the clamp brings the band down to 0.49 ×
        // 32000 = 15680 Hz.
        const auto c = curveResponse (type, false, 32000, 20000, 0.7, dbToGain (12.0), {});
        // These two checks are the biquad stability triangle for a denominator 1 + a1·z⁻¹ +
        // a2·z⁻²: |a2| < 1 and |a1| < 1 + a2.
        EXPECT_LT (std::abs (c.a2), 1.0f) << type;
        EXPECT_LT (std::abs (c.a1), 1.0f + c.a2) << type;
        for (double f = 20; f < 16000; f *= 1.5)
            EXPECT_TRUE (std::isfinite (curveMagnitude (c, f, 32000))) << type << " " << f;
    }
}

TEST (EqResponse, DecibelConversions)
{
    const struct
    {
        // Gains at or below 1e-5, zero and negative gains all floor at -100 dB. 2e-5 is just above
        // the floor: 20·log10(2e-5) = -93.9794.
        double gain, dB;
    } cases[] = { { 0.0, -100 }, { 1.0e-5, -100 }, { -1.0, -100 },   { 2.0e-5, -93.9794 },
                  { 1.0, 0.0 },  { 2.0, 6.0206 },  { 6.30957, 16.0 } };

    for (const auto& c : cases)
        EXPECT_NEAR (gainToDb (c.gain), c.dB, 1.0e-4) << c.gain;

    EXPECT_EQ (gainToDb (std::numeric_limits<double>::quiet_NaN()), -100.0);
    EXPECT_NEAR (dbToGain (-16.0), 0.158489, 1.0e-6);
    EXPECT_NEAR (dbToGain (6.0206), 2.0, 1.0e-4);
}

TEST (EqResponse, PlotPositionScalesEachHalfOnItsOwn)
{
    const struct
    {
        double dB, minDb, maxDb, position;
    } cases[] = { { 0, -16, 16, 0.5 },       { 16, -16, 16, 1.0 },  { -16, -16, 16, 0.0 }, { 8, -16, 16, 0.75 },
                  { -100, -16, 16, -2.625 }, { 6, -12, 24, 0.625 }, { -6, -12, 24, 0.25 } };

    // 0 dB always maps to 0.5, and each half scales on its own. For -12..24, 6 dB gives 0.5 +
    // 0.5·6/24 = 0.625 and -6 dB gives 0.5 − 0.5·6/12 = 0.25. Nothing is clamped: -100 in -16..16
    // gives 0.5 − 3.125 = -2.625.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (gainToPlotPosition (c.dB, c.minDb, c.maxDb), c.position) << c.dB;
}

TEST (EqResponse, BandTypeIsTheNearestIntegerWithHalvesToEven)
{
    const struct
    {
        double real;
        int type;
    } cases[] = { { 0.0, 0 },
                  { 0.5, 0 },
                  { 1.5, 2 },
                  { 2.5, 2 },
                  { 3.5, 4 },
                  { 2.49, 2 },
                  { 3.2, 3 },
                  { 1.6, 2 },
                  { 4.0, 4 },
                  { 7.0, 7 },
                  { -0.6, -1 },
                  { std::numeric_limits<double>::quiet_NaN(), -1 },
                  { std::numeric_limits<double>::infinity(), -1 },
                  { 1.0e12, -1 } };

    // Halves round to even (0.5 → 0, 2.5 → 2). 7 is kept, so range checks are left to
    // curveResponse, which keeps the previous coefficients for such types. NaN, infinity and 1e12
    // all give -1.
    for (const auto& c : cases)
        EXPECT_EQ (nearestBandType (c.real), c.type) << c.real;
}

TEST (EqResponse, UsableSampleRates)
{
    EXPECT_TRUE (isUsableSampleRate (44100.0));
    // Any positive finite rate counts, even 1 Hz; zero, negative, NaN and infinite rates do not.
    EXPECT_TRUE (isUsableSampleRate (1.0));
    for (const double rate :
         { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
        EXPECT_FALSE (isUsableSampleRate (rate)) << rate;
}
} // namespace
