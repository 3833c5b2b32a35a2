/*
 * Checks the tables that buildReverbTypeTable fills for a reverb type and sample rate, reading
 * single lanes of four-lane values. Delays are given in samples, so they follow the rate. Gains
 * and the dB spread compare exactly across rates. The right channel's early taps follow the
 * left's, at index n + i for tap i.
 */
#include "ReverbTypeTable.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace halvane;

TEST (ReverbTypeTable, FirstEarlyTapOfTypeZeroAt48kHz)
{
    const auto t = buildReverbTypeTable (0, 48000.0f);
    const float d = lane (t.earlyDelays[0], 0);
    // 206.4 samples at 48 kHz: its whole part 206 and its fraction 0.4 are checked separately.
    EXPECT_FLOAT_EQ (d, 206.4f);
    EXPECT_EQ (std::trunc (d), 206.0f);
    EXPECT_NEAR (d - 206.0f, 0.4f, 1e-4f);
    EXPECT_EQ (lane (t.earlyGains[0], 0), 0.741f);
    EXPECT_EQ (lane (t.earlyDelays[5], 0), d); // right half repeats the left
}

struct TypeShape
{
    int type;
    std::uint64_t earlyCount, lateCount;
    float lateGain;
    float spreadTop; // magnitude of the last reflection, dB
    float diffuserLane1Seconds, diffuserLane1Gain;
};

class TypeShapes : public ::testing::TestWithParam<TypeShape>
{
};

TEST_P (TypeShapes, CountsGainsAndSpreadOfEachType)
{
    const auto s = GetParam();
    const auto t = buildReverbTypeTable (s.type, 44100.0f);
    EXPECT_EQ (t.earlyCount, s.earlyCount);
    EXPECT_EQ (t.lateCount, s.lateCount);
    EXPECT_EQ (lane (t.lateGain, 2), s.lateGain);
    // Diffuser delays are stored in samples, so lane 1 is seconds times rate, e.g. 0.0373333 ×
    // 44100 ≈ 1646.4.
    EXPECT_FLOAT_EQ (lane (t.diffuserDelays, 1), s.diffuserLane1Seconds * 44100.0f);
    EXPECT_EQ (lane (t.diffuserGains, 1), s.diffuserLane1Gain);

    // n splits the early taps into left (0..n-1) and right (n..2n-1); with earlyCount 10, n is 5.
    const std::size_t n = t.earlyCount / 2;
    // even reflections carry +magnitude, odd ones -magnitude; the right half is negated
    EXPECT_GT (lane (t.earlySpreadDb[0], 0), 2.7f);
    EXPECT_LT (lane (t.earlySpreadDb[0], 1), -2.7f);
    // Lane 3 of the last left reflection carries the type's largest magnitude, e.g. 3.6 dB for
    // type 0.
    EXPECT_NEAR (std::fabs (lane (t.earlySpreadDb[n - 1], 3)), s.spreadTop, 1e-5f);
    for (std::size_t i = 0; i < n; ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ (lane (t.earlySpreadDb[n + i], k), -lane (t.earlySpreadDb[i], k));
}

INSTANTIATE_TEST_SUITE_P (ReverbTypes, TypeShapes,
                          ::testing::Values (TypeShape{ 0, 10, 10, 0.1f, 3.6f, 0.0373333f, 0.707f },
                                             TypeShape{ 1, 10, 10, 0.1f, 3.3f, 0.0373333f, 0.707f },
                                             TypeShape{ 2, 4, 8, 0.125f, 3.1f, 0.0051f, -0.707f }),
                          [] (const auto& shape) { return "type" + std::to_string (shape.param.type); });

TEST (ReverbTypeTable, LeftAndRightCombsDifferByEachTypesOffset)
{
    const float rate = 48000.0f;
    const auto t0 = buildReverbTypeTable (0, rate);
    // For type 0 the offset is added in seconds before scaling: (0.195533 + 0.000473) × 48000 ≈
    // 9408.3. Comb 9's lane 3 holds the bare 0.195533 s.
    EXPECT_EQ (lane (t0.lateDelays[4], 3), (0.195533f + 0.000473f) * rate);
    EXPECT_EQ (lane (t0.lateDelays[9], 0), (0.170726f + 0.000473f) * rate);
    EXPECT_EQ (lane (t0.lateDelays[9], 3), 0.195533f * rate);

    const auto t1 = buildReverbTypeTable (1, rate);
    EXPECT_EQ (lane (t1.lateDelays[0], 0), 0.051043f * rate);
    // For types 1 and 2 the offset is scaled on its own and then added, and exact equality relies
    // on that order of rounding.
    EXPECT_EQ (lane (t1.lateDelays[5], 0), 0.051043f * rate + 0.00043f * rate);

    const auto t2 = buildReverbTypeTable (2, rate);
    EXPECT_EQ (lane (t2.lateDelays[4], 1), 0.054671f * rate + 0.00032249998f * rate);
    EXPECT_EQ (lane (t2.modulatedDelays, 3), 0.0233f * rate);
    EXPECT_EQ (lane (t2.earlyGains[0], 0), 1.02f);
}

TEST (ReverbTypeTable, ANewRateChangesEveryDelayButNoGain)
{
    const auto a = buildReverbTypeTable (1, 44100.0f);
    const auto b = buildReverbTypeTable (1, 96000.0f);
    for (std::size_t i = 0; i < 10; ++i)
    {
        // Delays must move with the rate, while gains and spread stay bit-identical.
        EXPECT_NE (lane (a.earlyDelays[i], 0), lane (b.earlyDelays[i], 0));
        EXPECT_NE (lane (a.lateDelays[i], 2), lane (b.lateDelays[i], 2));
        EXPECT_EQ (lane (a.earlyGains[i], 1), lane (b.earlyGains[i], 1));
        EXPECT_EQ (lane (a.earlySpreadDb[i], 1), lane (b.earlySpreadDb[i], 1));
    }
}
