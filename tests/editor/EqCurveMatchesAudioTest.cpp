// The EQ display's curves against the audio band they stand for: a sine rendered through the engine's EQ band
// must come out at the level the curve draws.
#include "EqResponse.h"
#include "Float4Maths.h"
#include "SimdBiquad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
/** The level in dB at which the audio band passes a sine of fHz, once its glides and transients have settled:
    a least-squares fit of a sine and a cosine to a long stretch of the output. */
double measuredDb (halvane::SimdBiquad& band, double fHz, double fsHz)
{
    constexpr double twoPi = 6.283185307179586;
    const auto settle = (int) fsHz / 2;
    const auto window = std::max ((int) fsHz / 2, (int) (20.0 * fsHz / fHz));
    double ss = 0, cc = 0, sc = 0, ys = 0, yc = 0;

    for (int n = 0; n < settle + window; ++n)
    {
        const auto phase = std::fmod (twoPi * fHz * n / fsHz, twoPi);
        const auto y = (double) halvane::lane0 (band.processSample (halvane::splat ((float) std::sin (phase))));
        if (n < settle)
            continue;
        const auto s = std::sin (phase), c = std::cos (phase);
        ss += s * s;
        cc += c * c;
        sc += s * c;
        ys += y * s;
        yc += y * c;
    }

    const auto determinant = ss * cc - sc * sc;
    const auto a = (ys * cc - yc * sc) / determinant;
    const auto b = (yc * ss - ys * sc) / determinant;
    return 20.0 * std::log10 (std::sqrt (a * a + b * b));
}

TEST (EqCurveMatchesAudio, EveryBandTypeDrawsWhatTheAudioBandPlays)
{
    const struct
    {
        int type;
        double fs, f0, q, dB;
    } bands[] = {
        { 0, 44100, 120, 0.7, 0 },
        { 0, 48000, 2500, 5.0, 0 },
        { 1, 44100, 234.4, 0.414, -3.04 },
        { 1, 96000, 800, 2.0, 16 },
        { 2, 44100, 234.4, 0.414, -3.04 },
        { 2, 44100, 5010, 0.226, 2.87 },
        { 2, 48000, 1000, 5.0, 16 },
        { 2, 44100, 60, 0.1, -16 },
        { 3, 44100, 3000, 1.0, -12 },
        { 3, 48000, 12000, 0.3, 9 },
        { 4, 44100, 8000, 0.7, 0 },
        { 4, 96000, 300, 0.7, 0 },
        // Above 0.49 of the rate the audio band designs at 0.49 of the rate; so must the curve.
        { 2, 32000, 20000, 2.0, 12 },
        { 4, 32000, 18000, 0.7, 0 },
        { 3, 32000, 20000, 0.7, -9 },
    };
    const char* names[] = { "high-pass", "low shelf", "peak", "high shelf", "low-pass" };
    double largestDeviation[bandTypeCount] = {};

    for (const auto& band : bands)
    {
        halvane::SimdBiquad audio;
        audio.setSampleRate (halvane::splat ((float) band.fs));
        audio.setType (band.type);
        audio.setFrequency (halvane::splat ((float) band.f0));
        audio.setQ (halvane::splat ((float) band.q));
        audio.setGain (halvane::dbToGain4 (halvane::splat ((float) band.dB)));

        const auto curve = curveResponse (band.type, false, band.fs, band.f0, band.q, dbToGain (band.dB), {});

        for (const double f : { 20.0, 100.0, 1000.0, 10000.0, 20000.0, band.f0 })
        {
            if (f >= band.fs * 0.49)
                continue;
            const auto drawn = gainToDb (curveMagnitude (curve, f, band.fs));
            const auto heard = measuredDb (audio, f, band.fs);
            EXPECT_NEAR (drawn, heard, 0.05) << names[band.type] << " f0 " << band.f0 << " Q " << band.q << " "
                                             << band.dB << " dB at " << band.fs << " Hz, probed at " << f << " Hz";
            largestDeviation[band.type] = std::max (largestDeviation[band.type], std::abs (drawn - heard));
        }
    }

    for (int type = 0; type < bandTypeCount; ++type)
        std::printf ("largest deviation of the %s curve from the audio band: %.4f dB\n", names[type],
                     largestDeviation[type]);
}
} // namespace
