#include "Ducker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

using halvane::Ducker;

namespace
{
constexpr float kMinusInfinity = -std::numeric_limits<float>::infinity();

Ducker makeDucker (float rate, float thresholdDb)
{
    Ducker d;
    d.prepare (rate);
    d.setRatio (2.0f);
    d.setThreshold (thresholdDb);
    return d;
}

float settle (Ducker& d, float levelDb, int samples)
{
    float g = 1.0f;
    for (int i = 0; i < samples; ++i)
        g = d.computeGain (levelDb);
    return g;
}
} // namespace

TEST (Ducker, TwentyDecibelsOverTheThresholdAtTwoToOneSettlesTenDecibelsDown)
{
    Ducker d = makeDucker (44100.0f, -20.0f);
    EXPECT_NEAR (settle (d, 0.0f, 44100), std::pow (10.0f, -10.0f / 20.0f), 1e-4f); // about 0.316
    EXPECT_NEAR (d.getEnvelope(), 100.0f, 1e-2f);
}

TEST (Ducker, AttackAndReleaseCoefficientsFollowTheirTimes)
{
    Ducker d = makeDucker (44100.0f, 0.0f);
    d.setAttack (0.0001f);
    EXPECT_NEAR (d.getAttackCoefficient(), 1.0f - std::exp (-1.0f / 4.41f), 1e-6f); // about 0.2029
    EXPECT_NEAR (d.getAttackCoefficient(), 0.2029f, 1e-4f);
    d.setRelease (0.05f);
    d.prepare (96000.0f);
    EXPECT_NEAR (d.getAttackCoefficient(), 1.0f - std::exp (-1.0f / 9.6f), 1e-6f);
    EXPECT_NEAR (d.getReleaseCoefficient(), 1.0f - std::exp (-1.0f / 4800.0f), 1e-7f);
}

TEST (Ducker, EnvelopeMovesByTheAttackWhileDeepeningAndTheReleaseWhileReceding)
{
    Ducker d = makeDucker (48000.0f, -20.0f);
    const float a = d.getAttackCoefficient(), r = d.getReleaseCoefficient();
    d.computeGain (0.0f); // asks for 100 (10 dB squared)
    EXPECT_NEAR (d.getEnvelope(), a * 100.0f, 1e-4f);
    const float before = d.getEnvelope();
    d.computeGain (kMinusInfinity); // silence asks for 0
    EXPECT_NEAR (d.getEnvelope(), (1.0f - r) * before, 1e-5f);
}

TEST (Ducker, NoReductionAtOrBelowTheThresholdOrBeforeARatioIsSet)
{
    Ducker unset;
    unset.prepare (48000.0f);
    unset.setThreshold (-40.0f);
    EXPECT_EQ (settle (unset, 0.0f, 1000), 1.0f);

    Ducker d = makeDucker (48000.0f, -20.0f);
    EXPECT_EQ (settle (d, -20.0f, 100), 1.0f);
    EXPECT_EQ (settle (d, kMinusInfinity, 100), 1.0f);
    settle (d, 0.0f, 1000);
    const float ducked = d.computeGain (kMinusInfinity);
    EXPECT_LT (ducked, 1.0f);
    EXPECT_GT (settle (d, kMinusInfinity, 1000), ducked); // recovers towards 1 in silence
}

// One infinite or NaN level used to hold the envelope there, and the wet signal at 0 or NaN, for good.
TEST (Ducker, RecoversFromALevelThatIsNotFinite)
{
    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        Ducker d = makeDucker (48000.0f, -20.0f);
        EXPECT_TRUE (std::isfinite (d.computeGain (bad)));
        EXPECT_EQ (d.computeGain (kMinusInfinity), 1.0f);
    }
}

// The detector's levels, worked out four at a time, are the C library's 20 log10 |x| within rounding, whatever the
// count, and keep its answers for 0, infinity and NaN, which the envelope's handling relies on.
TEST (Ducker, LevelsInDecibelsAreTheLibrarysWithinRounding)
{
    std::vector<float> samples{ 1.0f,
                                -1.0f,
                                0.5f,
                                2.0f,
                                0.707f,
                                -1.0e-3f,
                                3.3e-8f,
                                1.0e20f,
                                0.0f,
                                -0.0f,
                                std::numeric_limits<float>::infinity(),
                                kMinusInfinity,
                                std::nanf (""),
                                1.0e-40f };
    for (int k = 0; k < 600; ++k)
        samples.push_back ((k % 2 == 0 ? 1.0f : -1.0f) * std::pow (10.0f, static_cast<float> (k) / 40.0f - 10.0f));
    for (const std::size_t count : { samples.size(), std::size_t{ 1 }, std::size_t{ 3 }, std::size_t{ 6 } })
    {
        std::vector<float> levels (samples.begin(), samples.begin() + static_cast<std::ptrdiff_t> (count));
        Ducker::levelsInDecibels (levels.data(), static_cast<int> (count));
        for (std::size_t i = 0; i < count; ++i)
        {
            const float x = samples[i];
            const float expected = 20.0f * std::log10 (std::abs (x));
            if (std::fpclassify (x) == FP_SUBNORMAL)
                EXPECT_LE (levels[i], -758.0f);
            else if (std::isnan (expected))
                EXPECT_TRUE (std::isnan (levels[i])) << x;
            else if (std::isinf (expected))
                EXPECT_EQ (levels[i], expected) << x;
            else
                EXPECT_NEAR (levels[i], expected, 2.0e-6f * std::max (1.0f, std::abs (expected))) << x;
        }
    }
}

// The envelope's multiply-add is rounded once on either path, so the FMA instruction and the C library's fmaf follow
// the same envelope bit for bit, in runs of any length or one level at a time, and give the same gains.
TEST (Ducker, TheFmaInstructionAndTheLibraryFollowTheSameEnvelope)
{
    Ducker library = makeDucker (48000.0f, -20.0f);
    library.setFmaInstruction (false);
    Ducker instruction = makeDucker (48000.0f, -20.0f);
    instruction.setFmaInstruction (true);
    if (!instruction.usesFmaInstruction())
        GTEST_SKIP() << "this processor has no FMA instruction (or HALVANE_SIMD keeps it off)";
    ASSERT_FALSE (library.usesFmaInstruction());

    // Loud and quiet stretches around the threshold, and levels that are not finite.
    std::vector<float> levels;
    std::uint32_t seed = 1;
    for (int i = 0; i < 6000; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        const float wobble = static_cast<float> (seed >> 8) / 16777216.0f;
        levels.push_back ((i / 500) % 2 == 0 ? -5.0f - 30.0f * wobble : -80.0f + 40.0f * wobble);
    }
    for (const auto& [at, level] : { std::pair{ 700, kMinusInfinity }, std::pair{ 1400, -20.0f },
                                     std::pair{ 2100, std::numeric_limits<float>::infinity() },
                                     std::pair{ 2800, std::numeric_limits<float>::quiet_NaN() } })
        levels[static_cast<std::size_t> (at)] = level;

    // One level at a time, the envelope after each.
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        library.track (levels[i]);
        instruction.track (levels[i]);
        ASSERT_EQ (instruction.getEnvelope(), library.getEnvelope()) << "level " << i;
    }

    // In runs, with new time constants between them: each gain, and the envelope a run leaves.
    std::size_t done = 0;
    for (const int run : { 1, 7, 64, 333, 1000, 1, 2000, 2594 })
    {
        const auto* first = levels.data() + done;
        std::vector<float> gains (first, first + run);
        if (run % 2 == 1)
            instruction.computeGains (gains.data(), run);
        else
            instruction.trackAll (first, run);
        for (int i = 0; i < run; ++i)
        {
            const float gain = library.computeGain (first[i]);
            if (run % 2 == 1)
            {
                ASSERT_EQ (gains[static_cast<std::size_t> (i)], gain)
                    << "level " << done + static_cast<std::size_t> (i);
            }
        }
        ASSERT_EQ (instruction.getEnvelope(), library.getEnvelope())
            << "after level " << done + static_cast<std::size_t> (run);
        done += static_cast<std::size_t> (run);
        for (auto* d : { &library, &instruction })
        {
            d->setAttack (0.0001f * static_cast<float> (run));
            d->setRelease (0.001f * static_cast<float> (run));
        }
    }
    ASSERT_EQ (done, levels.size());
}

// At rest, a run of levels below the threshold leaves the envelope at 0 and the gains at 1; one level anywhere in the
// run that asks for reduction moves it as level-by-level tracking does.
TEST (Ducker, ARunFromRestMovesOnlyWhenALevelAsksForReduction)
{
    struct Case
    {
        std::vector<float> levels;
        bool moves;
    };
    const std::vector<Case> cases{
        { { -40.0f, kMinusInfinity, -20.5f, -90.0f }, false },
        { { -40.0f, -30.0f, -30.0f, -6.0f }, true },
        { { -6.0f, -40.0f, -40.0f, -40.0f }, true },
        { { -40.0f, std::numeric_limits<float>::quiet_NaN(), -40.0f }, false }, // NaN restarts at 0
    };
    for (const auto& c : cases)
    {
        Ducker run = makeDucker (48000.0f, -20.0f);
        Ducker single = makeDucker (48000.0f, -20.0f);
        auto gains = c.levels;
        run.computeGains (gains.data(), static_cast<int> (gains.size()));
        for (std::size_t i = 0; i < c.levels.size(); ++i)
            EXPECT_EQ (gains[i], single.computeGain (c.levels[i])) << "level " << i;
        EXPECT_EQ (run.getEnvelope(), single.getEnvelope());
        EXPECT_EQ (run.getEnvelope() > 0.0f, c.moves);

        Ducker tracked = makeDucker (48000.0f, -20.0f);
        tracked.trackAll (c.levels.data(), static_cast<int> (c.levels.size()));
        EXPECT_EQ (tracked.getEnvelope(), single.getEnvelope());
    }
}
