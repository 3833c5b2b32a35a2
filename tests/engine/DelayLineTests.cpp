// The delay line and the allpass diffuser built on it.
#include "AllpassDiffuser.h"
#include "DelayLine.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace halvane;
using halvane::test::lineSignal;

TEST (DelayLine, InterpolatesBetweenTheTwoSamplesAroundTheDelay)
{
    struct Case
    {
        float delay;
        int whole;
        float frac;
    };
    // A whole delay reads one stored sample, while 2.25 mixes two: at n = 10 it expects 0.75 x
    // lineSignal(8) + 0.25 x lineSignal(7). 7 is the longest whole delay tried on this size-8
    // line.
    for (const Case c : { Case{ 3.0f, 3, 0.0f }, Case{ 2.25f, 2, 0.25f }, Case{ 7.0f, 7, 0.0f } })
    {
        DelayLine line;
        ASSERT_TRUE (line.setSize (8));
        line.setDelay (splat (c.delay));
        for (int n = 0; n < 40; ++n)
        {
            // a tick reads before it writes
            const float y = lane (line.interpolatedRead(), 0);
            line.write (splat (lineSignal (n)));
            line.advanceWrite();
            // Until n passes the whole delay the read still reaches slots never written, so those
            // ticks are not checked.
            if (n > c.whole)
            {
                EXPECT_FLOAT_EQ (y, (1 - c.frac) * lineSignal (n - c.whole) + c.frac * lineSignal (n - c.whole - 1))
                    << c.delay << " at " << n;
            }
        }
    }
}

TEST (DelayLine, SetSizeKeepsADelayThatFitsAndLowersOneThatDoesNot)
{
    DelayLine line;
    line.setSize (16);
    line.setDelay (splat (10.0f));
    line.setSize (64);
    EXPECT_EQ (lane (line.delay, 0), 10.0f);
    line.setSize (128);
    line.setDelay (splat (100.0f));
    // Growing from 16 to 64 kept the delay of 10 because it fits. Shrinking from 128 to 64 lowers
    // the delay of 100 to 63, one less than the size, and this is checked in lane 3.
    line.setSize (64);
    EXPECT_EQ (lane (line.delay, 3), 63.0f);
    EXPECT_EQ (line.writeIndex, 0);
}

TEST (AllpassDiffuser, SerialImpulseCrossesAllFourStagesThreeTicksLaterThanOne)
{
    // Returns the first tick whose lane-0 output is non-zero, or -1 if none comes within 64 ticks.
    const auto firstOutput = [] (Float4 delays)
    {
        AllpassDiffuser d;
        d.setSize (64);
        d.setDelay (delays);
        d.gain = splat (0.5f);
        for (int n = 0; n < 64; ++n)
            if (lane (d.tickSerial (splat (n == 0 ? 1.0f : 0.0f)), 0) != 0.0f)
                return n;
        return -1;
    };
    // a stage with delay D passes its direct part (-gain x) at once and the stage after it sees it a tick later
    const int four = firstOutput (fromLanes (5, 5, 5, 5));
    // With the impulse at tick 0, the four stages' direct parts reach lane 0 by tick 3. That is
    // well before any 5-sample delay could bring the impulse back.
    EXPECT_EQ (four, 3);
    AllpassDiffuser single;
    single.setSize (64);
    single.setDelay (splat (5.0f));
    single.gain = splat (0.5f);
    single.tickSerial (splat (1.0f));
    EXPECT_EQ (lane (single.state, 3), -0.5f); // the first stage answers at once
}

TEST (AllpassDiffuser, StereoChainsKeepLeftAndRightApart)
{
    AllpassDiffuser d;
    d.setSize (64);
    // Lanes 0 and 2 take delay 3 and gain -0.7; lanes 1 and 3 take delay 7 and gain 0.7. With an
    // impulse on the left only, right lane 0 must stay exactly zero for 100 ticks.
    d.setDelay (fromLanes (3, 7, 3, 7));
    d.gain = fromLanes (-0.7f, 0.7f, -0.7f, 0.7f);
    for (int n = 0; n < 100; ++n)
    {
        const auto out = d.tickStereo (splat (n == 0 ? 1.0f : 0.0f), zero());
        ASSERT_EQ (lane (out.right, 0), 0.0f) << n;
    }
}
