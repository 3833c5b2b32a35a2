#include "DelayLines.h"
#include "LateNetworkAvx.h"
#include "Modulation.h"
#include "SimdPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace halvane;

namespace
{
/** Input n of a test signal: distinct, non-zero values. */
float signal (int n)
{
    return static_cast<float> (n + 1) * 0.01f;
}
} // namespace

TEST (DelayLine, InterpolatesBetweenTheTwoSamplesAroundTheDelay)
{
    struct Case
    {
        float delay;
        int whole;
        float frac;
    };
    for (const Case c : { Case{ 3.0f, 3, 0.0f }, Case{ 2.25f, 2, 0.25f }, Case{ 7.0f, 7, 0.0f } })
    {
        DelayLine line;
        ASSERT_TRUE (line.setSize (8));
        line.setDelay (splat (c.delay));
        for (int n = 0; n < 40; ++n)
        {
            // a tick reads before it writes
            const float y = lane (line.interpolatedRead(), 0);
            line.write (splat (signal (n)));
            line.advance();
            if (n > c.whole)
            {
                EXPECT_FLOAT_EQ (y, (1 - c.frac) * signal (n - c.whole) + c.frac * signal (n - c.whole - 1))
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
    line.setSize (64);
    EXPECT_EQ (lane (line.delay, 3), 63.0f);
    EXPECT_EQ (line.writeIndex, 0);
}

TEST (MultiTapDelay, ZeroDelayLaneReadsTheSampleOfAWholeLineAgo)
{
    MultiTapDelay taps;
    taps.setSize (8);
    const Float4 delays[] = { fromLanes (0, 0, 0, 0) };
    taps.setTapDelays (delays, 1);
    taps.tapGains[0] = fromLanes (1, 0, 0, 0);
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ (lane (taps.tick (splat (signal (n))), 0), n < 8 ? 0.0f : signal (n - 8)) << n;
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

TEST (AllpassDiffuser, SerialImpulseCrossesAllFourStagesThreeTicksLaterThanOne)
{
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
    d.setDelay (fromLanes (3, 7, 3, 7));
    d.gain = fromLanes (-0.7f, 0.7f, -0.7f, 0.7f);
    for (int n = 0; n < 100; ++n)
    {
        const auto out = d.tickStereo (splat (n == 0 ? 1.0f : 0.0f), zero());
        ASSERT_EQ (lane (out.right, 0), 0.0f) << n;
    }
}

TEST (DampedComb, DecayGainFallsSixtyDecibelsPerDecayTime)
{
    DampedComb comb;
    comb.setSize (4096);
    comb.sampleRate = splat (48000.0f);
    comb.setDelay (splat (0.05f * 48000.0f));
    comb.setDecay (splat (25.0f));
    EXPECT_NEAR (lane (comb.decayGain, 0), 0.98628f, 2e-5f); // 10^(-3 x 0.05 / 25)
    comb.setDecay (splat (1.0f));
    EXPECT_NEAR (lane (comb.decayGain, 0), std::pow (10.0f, -0.15f), 2e-6f);
}

TEST (DampedComb, DampingCoefficientsOfTheLoopLowpass)
{
    struct Case
    {
        float hz, rate, feedback, input;
    };
    for (const Case c : { Case{ 20000, 44100, -0.174182f, 0.825818f }, Case{ 1000, 44100, -0.867417f, 0.132583f } })
    {
        DampedComb comb;
        comb.sampleRate = splat (c.rate);
        comb.setDamping (splat (c.hz));
        EXPECT_NEAR (lane (comb.feedbackCoef, 0), c.feedback, 2e-6f) << c.hz;
        EXPECT_NEAR (lane (comb.inputCoef, 0), c.input, 2e-6f) << c.hz;
    }
}

// Above half the rate the lowpass used to fold back to a duller setting.
TEST (DampedComb, DampingAboveNyquistIsLimitedJustBelowIt)
{
    DampedComb above, limit;
    above.sampleRate = limit.sampleRate = splat (8000.0f);
    above.setDamping (splat (13825.726f));
    limit.setDamping (splat (8000.0f * 0.49f));
    EXPECT_EQ (lane (above.feedbackCoef, 0), lane (limit.feedbackCoef, 0));
}

TEST (DampedComb, ImpulseEntersScaledByTheDecayGainWhereTheModulatedCombTakesItWhole)
{
    DampedComb comb;
    ModulatedComb modulated;
    for (DampedComb* c : { &comb, static_cast<DampedComb*> (&modulated) })
    {
        c->setSize (64);
        c->setDelay (splat (10.0f));
        c->decayGain = splat (0.5f);
    }
    comb.tick (one());
    modulated.tick (one());
    EXPECT_EQ (lane (comb.storage[0], 0), 0.5f);
    EXPECT_EQ (lane (modulated.storage[0], 0), 1.0f);
}

// The damped comb keeps each slot once, so its readers wrap, each lane where its own delay puts it: single ticks and
// the AVX pair loop over runs of any length (which split where the write index or any lane's read wraps) both give
// a plain ring buffer's bits.
TEST (DampedComb, EveryLaneWrapsAtItsOwnPlaceInTicksAndInTheAvxPair)
{
    constexpr int size = 13;
    const Float4 delays[2] = { fromLanes (0.0f, 1.5f, 6.25f, 12.0f), fromLanes (11.75f, 3.0f, 0.5f, 7.0f) };
    const Float4 gain = fromLanes (0.5f, -0.25f, 1.0f, 0.75f);
    constexpr int total = 60;

    // the model: per lane, a ring of size samples read (size - whole) slots ahead of the write
    std::vector<Float4Pair> expected (total);
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 4; ++k)
        {
            std::vector<float> ring (size, 0.0f);
            const float d = lane (delays[side], k);
            const int whole = static_cast<int> (d);
            const float frac = d - static_cast<float> (whole), rest = 1.0f - frac;
            float last = 0.0f, y = 0.0f;
            for (int n = 0; n < total; ++n)
            {
                const float x = side == 0 ? signal (n) : -0.5f * signal (n);
                const float v = ring[static_cast<std::size_t> ((n + size - whole) % size)];
                const float i = rest * v + frac * last;
                last = v;
                y = i * 0.75f - 0.125f * y;
                ring[static_cast<std::size_t> (n % size)] = 0.5f * x + 0.5f * y;
                float* out = reinterpret_cast<float*> (&expected[static_cast<std::size_t> (n)]);
                out[4 * side + k] = 0.0f + y * lane (gain, k); // summed into a silent output
            }
        }

    const auto makePair = [&delays] (DampedComb& left, DampedComb& right)
    {
        for (int side = 0; side < 2; ++side)
        {
            DampedComb& comb = side == 0 ? left : right;
            comb.setSize (size);
            comb.setDelay (delays[side]);
            comb.inputCoef = splat (0.75f);
            comb.feedbackCoef = splat (0.125f);
            comb.decayGain = splat (0.5f);
        }
    };
    std::vector<Float4Pair> in;
    for (int n = 0; n < total; ++n)
        in.push_back ({ splat (signal (n)), splat (-0.5f * signal (n)) });

    DampedComb left, right;
    makePair (left, right);
    for (std::size_t n = 0; n < total; ++n)
    {
        const Float4Pair got{ zero() + left.tick (in[n].left) * gain, zero() + right.tick (in[n].right) * gain };
        ASSERT_EQ (std::memcmp (&got, &expected[n], sizeof (Float4Pair)), 0) << "tick " << n;
    }

    if (widestSimdPath() != SimdPath::avx)
        return;
    for (const std::size_t run : { 1u, 5u, 13u, 60u })
    {
        DampedComb pairLeft, pairRight;
        makePair (pairLeft, pairRight);
        std::vector<Float4Pair> late (total, Float4Pair{ zero(), zero() });
        for (std::size_t start = 0; start < total; start += run)
            runCombPairAvx (pairLeft, pairRight, in.data() + start, late.data() + start, std::min (run, total - start),
                            gain);
        for (std::size_t n = 0; n < total; ++n)
            ASSERT_EQ (std::memcmp (&late[n], &expected[n], sizeof (Float4Pair)), 0) << "run " << run << ", " << n;
    }
}

TEST (ModulatedComb, WithoutDepthItTapsTheWholePartOfItsDelay)
{
    ModulatedComb comb;
    comb.setSize (64);
    comb.setDelay (splat (10.6f));
    comb.inputCoef = one();
    for (int n = 0; n < 40; ++n)
    {
        const float y = lane (comb.tick (splat (signal (n))), 1);
        EXPECT_EQ (y, n >= 10 ? signal (n - 10) : 0.0f) << n;
    }
}

// A sweep deeper than the line was sized for (a depth constant changed in one place only) used to read past the
// start of the storage; the swept tap now stops at the oldest sample, and never comes nearer than the loop's read.
TEST (ModulatedComb, TheSweptTapStaysInsideItsLine)
{
    struct Case
    {
        float depth;
        int lag; // samples between input and tap; 0 when only the bounds are checked
    };
    for (const Case c : { Case{ 1.0e4f, 7 }, Case{ 3.0e9f, 7 }, Case{ -50.0f, 2 }, Case{ std::nanf (""), 0 } })
    {
        ModulatedComb comb;
        comb.setSize (8);
        comb.setDelay (splat (2.0f));
        comb.inputCoef = one();
        comb.depth = splat (c.depth); // the oscillator stands at 0.5
        for (int n = 0; n < 40; ++n)
        {
            const float y = lane (comb.tick (splat (signal (n))), 2);
            if (c.lag > 0)
            {
                EXPECT_EQ (y, n >= c.lag ? signal (n - c.lag) : 0.0f) << c.depth << ", " << n;
            }
        }
    }
}

// The AVX loop of the modulated pair holds its swept taps in the line as the comb's own tick does, bit for bit.
TEST (ModulatedComb, TheAvxPairHoldsItsSweptTapsInTheLineAsTickDoes)
{
    if (widestSimdPath() != SimdPath::avx)
        GTEST_SKIP() << "this machine runs SSE2 only";
    constexpr std::size_t count = 40;
    const Float4 gain = fromLanes (0.5f, -0.25f, 1.0f, 0.75f);
    for (const float depth : { 1.0e4f, 3.0e9f, -50.0f, std::nanf ("") })
    {
        ModulatedComb left, right, singleLeft, singleRight;
        for (ModulatedComb* comb : { &left, &right, &singleLeft, &singleRight })
        {
            comb->setSize (8);
            comb->setDelay (splat (2.0f));
            comb->inputCoef = one();
            comb->depth = splat (depth); // the oscillator stands at 0.5
        }
        std::vector<Float4Pair> in, late (count, Float4Pair{ zero(), zero() });
        for (int n = 0; n < static_cast<int> (count); ++n)
            in.push_back ({ splat (signal (n)), splat (-0.5f * signal (n)) });

        runModulatedPairAvx (left, right, in.data(), late.data(), count, gain);
        for (std::size_t n = 0; n < count; ++n)
        {
            const Float4Pair expected{ horizontalSum (singleLeft.tick (in[n].left) * gain + zero()),
                                       horizontalSum (singleRight.tick (in[n].right) * gain + zero()) };
            ASSERT_EQ (std::memcmp (&late[n], &expected, sizeof (Float4Pair)), 0) << depth << ", " << n;
        }
    }
}

TEST (SineLfo, StandsAtHalfWithoutIncrementAndWrapsAfterOnePeriod)
{
    SineLfo lfo;
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ (lane (lfo.next(), 2), 0.5f);
    EXPECT_EQ (lfo.table[16384], 0.5f * std::sin (16384.0f / 65536.0f * 6.2831855f) + 0.5f);

    lfo.increment = splat (0.05f * 65536.0f / 48000.0f); // 0.05 Hz at 48 kHz
    EXPECT_NEAR (lane (lfo.increment, 0), 0.0683f, 1e-4f);
    float previous = -1.0f;
    int wraps = 0;
    for (int n = 0; n < 48000 * 21; ++n)
    {
        lfo.next();
        const float p = lane (lfo.phase, 0);
        wraps += p < previous ? 1 : 0;
        previous = p;
        ASSERT_LT (p, 65536.0f);
    }
    EXPECT_EQ (wraps, 1); // one period lasts 20 s
}
