// The early reflections' multi-tap line, tick by tick and over runs.
#include "EarlyReflections.h"
#include "EngineTestSupport.h"
#include "SimdPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace halvane;
using halvane::test::lineSignal;

TEST (MultiTapDelay, ZeroDelayLaneReadsTheSampleOfAWholeLineAgo)
{
    MultiTapDelay taps;
    taps.setSize (8);
    const Float4 delays[] = { fromLanes (0, 0, 0, 0) };
    taps.setTapDelays (delays, 1);
    taps.tapGains[0] = fromLanes (1, 0, 0, 0);
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ (lane (taps.tick (splat (lineSignal (n))), 0), n < 8 ? 0.0f : lineSignal (n - 8)) << n;
}

TEST (MultiTapDelay, SumsEveryTapLaneWithItsGain)
{
    MultiTapDelay taps;
    taps.setSize (32);
    const Float4 delays[] = { fromLanes (1, 2, 3, 4), fromLanes (5.5f, 6, 7, 8) };
    taps.setTapDelays (delays, 2);
    taps.tapGains[0] = fromLanes (1, 10, 100, 1000);
    taps.tapGains[1] = fromLanes (0.5f, 0, 0, 0.25f);
    std::vector<float> x;
    for (int n = 0; n < 40; ++n)
    {
        x.push_back (n == 10 ? 1.0f : 0.0f);
        const float y = lane (taps.tick (splat (x.back())), 2);
        const float expected = n == 11   ? 1
                               : n == 12 ? 10
                               : n == 13 ? 100
                               : n == 14 ? 1000
                               : n == 15 ? 0.25f
                               : n == 16 ? 0.25f
                               : n == 18 ? 0.25f
                                         : 0;
        EXPECT_EQ (y, expected) << n;
    }
}

// The reader keeps one value per slot; its sum must be bit for bit that of a four-lane line set to each tap's delay on
// every tick and read there.
TEST (MultiTapDelay, ReadsAsALineSetToEachTapDelayEveryTick)
{
    constexpr int kSize = 64;
    const Float4 delays[] = { fromLanes (0.0f, 1.0f, 2.5f, 63.0f), fromLanes (7.25f, 30.0f, 0.0f, 62.75f),
                              fromLanes (11.0f, 12.5f, 13.0f, 40.9f) };
    const Float4 gains[] = { fromLanes (0.7f, -0.3f, 0.2f, 0.9f), fromLanes (0.1f, 0.5f, 0.0f, -0.6f),
                             fromLanes (0.33f, 0.25f, -0.125f, 1.0f) };
    MultiTapDelay taps;
    taps.setSize (kSize);
    taps.setTapDelays (delays, 3);
    DelayLine reference;
    reference.setSize (kSize);

    for (int n = 0; n < 600; ++n)
    {
        // zeros of both signs among the samples: each keeps its sign through the sums
        const float x = n % 5 == 0 ? 0.0f : std::sin (0.37f * static_cast<float> (n));
        const Float4 in = splat (n % 10 == 5 || n % 15 == 0 ? -x : x);
        Float4 expected = zero();
        for (int i = 0; i < 3; ++i)
        {
            taps.tapGains[i] = gains[i];
            reference.setDelay (delays[i]);
            expected += reference.interpolatedRead() * gains[i];
        }
        reference.write (in);
        reference.advanceWrite();
        const Float4 y = taps.tick (in);
        const Float4 sum = horizontalSum (expected);
        ASSERT_EQ (lane (y, 0), lane (sum, 0)) << n;
        ASSERT_EQ (std::signbit (lane (y, 0)), std::signbit (lane (sum, 0))) << n;
    }
}

// A run of ticks sums several of them at once: bit for bit the single ticks on every vector path, whatever the delays
// (down to none, and shorter than the run), the run lengths (and a run split where the line wraps) and single ticks
// before and after the runs.
TEST (MultiTapDelay, ARunOfTicksGivesTheBitsOfSingleTicks)
{
    struct Case
    {
        Float4 shortDelays;
        int runLength;
    };
    for (const Case c :
         { Case{ fromLanes (5.0f, 9.5f, 63.0f, 5.75f), 13 }, Case{ fromLanes (9.5f, 17.0f, 8.0f, 12.25f), 64 },
           Case{ fromLanes (0.0f, 30.0f, 2.0f, 40.9f), 7 }, Case{ fromLanes (40.0f, 44.5f, 46.0f, 45.0f), 30 } })
        for (const SimdPath path : { SimdPath::sse2, widestSimdPath() })
        {
            constexpr int kSize = 64;
            const Float4 delays[] = { c.shortDelays, fromLanes (33.25f, 30.0f, 45.5f, 62.75f) };
            MultiTapDelay single, run;
            for (MultiTapDelay* taps : { &single, &run })
            {
                taps->setSize (kSize);
                taps->setTapDelays (delays, 2);
                taps->tapGains[0] = fromLanes (0.7f, -0.3f, 0.2f, 0.9f);
                taps->tapGains[1] = fromLanes (0.1f, 0.5f, -0.0f, -0.6f);
                taps->tick (splat (0.5f));
            }
            std::vector<float> x (700);
            for (std::size_t n = 0; n < x.size(); ++n)
                x[n] = n % 7 == 0 ? -0.0f : std::sin (0.37f * static_cast<float> (n));
            std::vector<Float4> out (x.size());
            for (std::size_t n = 0; n < x.size(); n += static_cast<std::size_t> (c.runLength))
                run.tickRun (x.data() + n, out.data() + n,
                             static_cast<int> (std::min (static_cast<std::size_t> (c.runLength), x.size() - n)), path);
            for (std::size_t n = 0; n < x.size(); ++n)
            {
                const Float4 expected = single.tick (splat (x[n]));
                ASSERT_EQ (std::memcmp (&out[n], &expected, sizeof (Float4)), 0)
                    << c.runLength << ", path " << static_cast<int> (path) << ", " << n;
            }
            EXPECT_EQ (run.writeIndex, single.writeIndex);
            // single ticks after the runs read the line as the runs left it
            for (int n = 0; n < 80; ++n)
            {
                const Float4 in = splat (std::sin (0.1f * static_cast<float> (n)));
                const Float4 a = run.tick (in), b = single.tick (in);
                ASSERT_EQ (std::memcmp (&a, &b, sizeof (Float4)), 0) << c.runLength << ", after the runs, " << n;
            }
        }
}

TEST (MultiTapDelay, WithoutTapsReturnsZeroButStillRecords)
{
    MultiTapDelay taps;
    taps.setSize (8);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ (lane (taps.tick (splat (5.0f + static_cast<float> (n))), 0), 0.0f);
    EXPECT_EQ (taps.writeIndex, 3);

    // a tap set now finds the samples recorded without one
    const Float4 delays[] = { fromLanes (3, 2, 1, 0) };
    taps.setTapDelays (delays, 1);
    taps.tapGains[0] = fromLanes (1, 10, 100, 0);
    EXPECT_EQ (lane (taps.tick (splat (0.0f)), 0), 5.0f + 60.0f + 700.0f);
}
