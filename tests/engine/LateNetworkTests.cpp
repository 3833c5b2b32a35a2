// The late network's combs, their oscillator and their AVX pair loops.
#include "EngineConstants.h"
#include "EngineTestSupport.h"
#include "LateNetwork.h"
#include "LateNetworkAvx.h"
#include "SimdPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace halvane;
using halvane::test::lineSignal;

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
    limit.setDamping (splat (8000.0f * kHighestDesignFrequencyRatio));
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
                const float x = side == 0 ? lineSignal (n) : -0.5f * lineSignal (n);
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
        in.push_back ({ splat (lineSignal (n)), splat (-0.5f * lineSignal (n)) });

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
        const float y = lane (comb.tick (splat (lineSignal (n))), 1);
        EXPECT_EQ (y, n >= 10 ? lineSignal (n - 10) : 0.0f) << n;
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
            const float y = lane (comb.tick (splat (lineSignal (n))), 2);
            if (c.lag > 0)
            {
                EXPECT_EQ (y, n >= c.lag ? lineSignal (n - c.lag) : 0.0f) << c.depth << ", " << n;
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
            in.push_back ({ splat (lineSignal (n)), splat (-0.5f * lineSignal (n)) });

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
