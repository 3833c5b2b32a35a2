/*
 * Tests the pre-delay line. setSize allocates it, setTime places the tap, startCrossfade moves to
 * a new tap over PreDelay::kFadeLength ticks, and tick or tickRun produce the output. Expected
 * outputs come from delayed copies of a test signal computed directly. Further cases cover zero
 * and sub-sample delays, delays longer than the line, exactness at several sample rates, and
 * identical bits from runs and single ticks.
 */
#include "PreDelay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace halvane;

namespace
{
constexpr float kRate = 48000.0f;

float signal (int n)
{
    // A slow sine plus a small seven-step pattern, so copies at different delays differ from each
    // other.
    return std::sin (0.01f * static_cast<float> (n)) + 0.001f * static_cast<float> (n % 7);
}

PreDelay makePreDelay (float ms)
{
    PreDelay p;
    // 0.31 s rounded up: 14880 slots at 48 kHz, which leaves room for the longest delay of 14879.
    p.setSize (static_cast<int> (std::ceil (0.31f * kRate)));
    p.setTime (splat (ms / 1000.0f * kRate));
    return p;
}

float delayed (int n, int d)
{
    // Before the delay has elapsed the line holds only silence.
    return n >= d ? signal (n - d) : 0.0f;
}
} // namespace

TEST (PreDelay, CrossfadesLinearlyFromTheOldTimeToTheNewOne)
{
    PreDelay p = makePreDelay (20.0f); // 960 samples
    int n = 0;
    for (; n < 10000; ++n)
        ASSERT_EQ (lane (p.tick (splat (signal (n))), 0), delayed (n, 960));
    p.startCrossfade (splat (100.0f / 1000.0f * kRate)); // 4800 samples
    for (int k = 1; k <= PreDelay::kFadeLength; ++k, ++n)
    {
        // The new tap's gain rises by 1/4096 each tick while the old tap's gain falls by the same
        // amount.
        const float newGain = static_cast<float> (k) / 4096.0f;
        const float y = lane (p.tick (splat (signal (n))), 2);
        ASSERT_NEAR (y, (1.0f - newGain) * delayed (n, 960) + newGain * delayed (n, 4800), 1e-6f) << k;
    }
    for (int k = 0; k < 100; ++k, ++n)
        ASSERT_EQ (lane (p.tick (splat (signal (n))), 0), delayed (n, 4800));
}

TEST (PreDelay, ZeroPassesTheInputAndFadesAgainstTheNewTap)
{
    PreDelay p = makePreDelay (0.0f);
    for (int n = 0; n < 100; ++n)
        ASSERT_EQ (lane (p.tick (splat (signal (n))), 1), signal (n));
    p.startCrossfade (splat (0.05f * kRate)); // 2400 samples
    int n = 100;
    const float y = lane (p.tick (splat (signal (n))), 0);
    // The very first tick after startCrossfade already carries 1/4096 of the new tap.
    EXPECT_FLOAT_EQ (y, (4095.0f / 4096.0f) * signal (n) + (1.0f / 4096.0f) * delayed (n, 2400));
}

TEST (PreDelay, HoldsThreeHundredMillisecondsAtEveryRate)
{
    for (float rate : { 44100.0f, 48000.0f, 96000.0f, 192000.0f })
    {
        PreDelay p;
        p.setSize (static_cast<int> (std::ceil (0.31f * rate)));
        // 300 ms at 192 kHz is 57600 samples, inside a line of 59520.
        const float d = 300.0f / 1000.0f * rate;
        p.setTime (splat (d));
        EXPECT_EQ (lane (p.tapDelay[0], 0), d) << rate;
    }
}

// A delay under one sample used to read the slot about to be overwritten: a 310 ms echo of the input.
TEST (PreDelay, UnderOneSampleIsNoDelay)
{
    for (float samples : { 0.5f, 0.999f, 1e-6f })
    {
        PreDelay p = makePreDelay (0.0f);
        // Any delay under one sample sets zeroDelay, and the input must then pass through
        // unchanged.
        p.setTime (splat (samples));
        EXPECT_TRUE (p.zeroDelay);
        for (int n = 0; n < 20000; ++n)
            ASSERT_EQ (lane (p.tick (splat (signal (n))), 0), signal (n)) << samples;
    }
}

TEST (PreDelay, LongerThanTheLineIsLimitedToIt)
{
    PreDelay p = makePreDelay (0.0f);
    p.startCrossfade (splat (1e9f));
    // A requested delay of 1e9 samples is limited to size - 1 = 14879.
    EXPECT_EQ (lane (p.tapDelay[p.activeTap], 0), static_cast<float> (p.size - 1));
    for (int n = 0; n < 5000; ++n)
        ASSERT_TRUE (std::isfinite (lane (p.tick (splat (1.0f)), 0)));
}

// Runs of samples give the bits of single ticks: the shortest delays, fractions, the longest delay across the wrap,
// no delay, and a crossfade starting between runs.
TEST (PreDelay, ARunOfTicksGivesTheBitsOfSingleTicks)
{
    for (const float samples : { 1.0f, 1.5f, 2.25f, 960.5f, 14879.0f, 0.0f })
    {
        PreDelay single = makePreDelay (0.0f), run = makePreDelay (0.0f);
        for (PreDelay* p : { &single, &run })
            p->setTime (splat (samples));
        std::vector<Float4> x (40000), out (x.size());
        for (std::size_t n = 0; n < x.size(); ++n)
            x[n] = fromLanes (signal (static_cast<int> (n)), -0.0f, signal (static_cast<int> (n) + 3), 0.5f);
        // Runs of 333 split the 40000 samples unevenly, the last run holding 40. Because 9990 = 30
        // * 333, the crossfade starts exactly between two runs.
        for (std::size_t n = 0; n < x.size(); n += 333)
        {
            if (n == 9990)
                run.startCrossfade (splat (samples + 17.5f));
            run.tickRun (x.data() + n, out.data() + n, static_cast<int> (std::min<std::size_t> (333, x.size() - n)));
        }
        for (std::size_t n = 0; n < x.size(); ++n)
        {
            if (n == 9990)
                single.startCrossfade (splat (samples + 17.5f));
            const Float4 expected = single.tick (x[n]);
            ASSERT_EQ (std::memcmp (&out[n], &expected, sizeof (Float4)), 0) << samples << ", " << n;
        }
    }
}
