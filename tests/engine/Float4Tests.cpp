/*
 * Checks the four-lane float helpers: lane shuffles, masked selects, wraps, gather, the engine's
 * constants and the vector sine, cosine, tangent, log, exp, pow and dB conversions. Every test
 * builds vectors with fromLanes or splat and reads them back with lane. Shuffles and constants are
 * compared exactly. The approximations are compared against the double-precision library within a
 * tolerance relative to max(1, |exact|). A parameterized suite sweeps each approximation over 4001
 * evenly spaced points, four lanes per call. Separate tests pin down the edge inputs and the sign
 * symmetry of sine and cosine.
 */
#include "EngineConstants.h"
#include "Float4Maths.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using namespace halvane;

namespace
{
// Copies the bit pattern through memcpy, so a comparison can tell -0.0 from 0.0 and demand
// identical bits where float == would treat values as equal.
std::uint32_t bitsOf (float f)
{
    std::uint32_t b;
    std::memcpy (&b, &f, sizeof b);
    return b;
}

void expectLanes (Float4 v, float a, float b, float c, float d)
{
    EXPECT_EQ (lane (v, 0), a);
    EXPECT_EQ (lane (v, 1), b);
    EXPECT_EQ (lane (v, 2), c);
    EXPECT_EQ (lane (v, 3), d);
}

// Every lane holds a different value, so a lane moved to the wrong place shows up as a mismatch.
const Float4 k1234 = fromLanes (1, 2, 3, 4);
const Float4 k5678 = fromLanes (5, 6, 7, 8);
} // namespace

TEST (Float4, LaneShufflesPlaceEachLaneWhereTheEngineExpectsIt)
{
    expectLanes (horizontalSum (k1234), 10, 10, 10, 10);
    const auto pair = splitPairs (k1234);
    expectLanes (pair.left, 1, 1, 1, 1);
    expectLanes (pair.right, 3, 3, 3, 3);
    expectLanes (packPairs (k1234, k5678), 1, 2, 5, 6);
    // Lanes move down one place and lane 0 wraps to the end: 1,2,3,4 becomes 2,3,4,1. shiftIn
    // below drops q's lane 0 and appends lane 3 of its first argument, so 5,6,7,8 becomes 6,7,8,4.
    expectLanes (rotateLanes (k1234), 2, 3, 4, 1);
    // Takes the odd lanes, second argument first: b1, a1, b3, a3 gives 6, 2, 8, 4.
    expectLanes (interleaveOdd (k1234, k5678), 6, 2, 8, 4);
    expectLanes (withLane3 (k1234, k5678), 1, 2, 3, 8);
    expectLanes (broadcastLane0 (k1234), 1, 1, 1, 1);
    expectLanes (broadcastLane2 (k1234), 3, 3, 3, 3);
    Float4 q = k5678;
    shiftIn (k1234, q);
    expectLanes (q, 6, 7, 8, 4);
}

TEST (Float4, HorizontalSumAddsThePairsFirst)
{
    // (1e8 + -1e8) + (1 + 0) = 1, whereas a running sum would lose the 1 against 1e8
    expectLanes (horizontalSum (fromLanes (1e8f, -1e8f, 1.0f, 0.0f)), 1, 1, 1, 1);
}

TEST (Float4, MasksWrapsAndGather)
{
    const Float4 size = splat (8);
    // Only negative lanes gain the size: -1 becomes 7 and -8 becomes 0. The next line subtracts
    // the size only from lanes at or above it: 8 gives 0, 9 gives 1, and 7.5 stays.
    expectLanes (wrapBelowZero (fromLanes (-1, 0, 7, -8), size), 7, 0, 7, 0);
    expectLanes (wrapAtOrAbove (fromLanes (8, 7.5f, 9, 0), size), 0, 7.5f, 1, 0);
    expectLanes (truncate (fromLanes (1.9f, -1.9f, 0.5f, -0.5f)), 1, -1, 0, -0.0f);

    Float4 dst = k1234;
    // Lanes where the second argument is below the third take the fourth argument's value. Here
    // only lane 0 (0 < 1) becomes 9. The LessEqual case also takes lane 1, and GreaterEqual takes
    // lanes 1 to 3.
    selectIfLess (dst, fromLanes (0, 1, 2, 3), splat (1), splat (9));
    expectLanes (dst, 9, 2, 3, 4);
    dst = k1234;
    selectIfLessEqual (dst, fromLanes (0, 1, 2, 3), splat (1), splat (9));
    expectLanes (dst, 9, 9, 3, 4);
    dst = k1234;
    selectIfGreaterEqual (dst, fromLanes (0, 1, 2, 3), splat (1), splat (9));
    expectLanes (dst, 1, 9, 9, 9);

    EXPECT_TRUE (allZero (fromLanes (0, -0.0f, 0, 0)));
    EXPECT_FALSE (allZero (fromLanes (0, 0, 0, 1e-30f)));

    Float4 array[3] = { fromLanes (0, 1, 2, 3), fromLanes (10, 11, 12, 13), fromLanes (20, 21, 22, 23) };
    // Each lane's index is truncated and selects that same lane of the indexed vector: 1.9 reads
    // lane 2 of array[1], giving 12.
    expectLanes (gather (array, fromLanes (2, 0, 1.9f, 2)), 20, 1, 12, 23);
    // a * b + c lane by lane: 1 * 5 + 1 = 6 and 4 * 8 + 1 = 33.
    expectLanes (mulAdd (k1234, k5678, one()), 6, 13, 22, 33);
    expectLanes (-k1234, -1, -2, -3, -4);
}

TEST (Float4, ConstantsHoldTheirExactBits)
{
    EXPECT_EQ (bitsOf (lane (kVec0707, 2)), 0x3F34FDF4u); // 0.707, not 1/sqrt(2) = 0x3F3504F3
    EXPECT_EQ (bitsOf (lane (kVecPi, 0)), 0x40490FDBu);
    EXPECT_EQ (lane (kVecHalf, 1), 0.5f);
    EXPECT_EQ (lane (kVecQuarter, 3), 0.25f);
    EXPECT_EQ (lane (kVecTwo, 0), 2.0f);
    EXPECT_EQ (lane (kVecPeakAlphaScale, 0), 2.0f);
    // midSum scales the sum by the 0.707 constant: (1 + 1) * 0.707.
    EXPECT_EQ (lane (midSum (splat (1), splat (1)), 0), 2.0f * 0.707f);
}

struct TranscendentalCase
{
    const char* name;
    std::function<Float4 (Float4)> approx;
    std::function<double (double)> exact;
    float from, to;
    double tolerance; // relative to max(1, |exact|)
};

class Transcendentals : public ::testing::TestWithParam<TranscendentalCase>
{
};

TEST_P (Transcendentals, FollowTheLibraryAcrossTheRangeTheEngineUses)
{
    const auto& c = GetParam();
    // Groups of four overshoot the last index. std::min clamps them, so the final group reads
    // index 4000 in all four lanes.
    constexpr int kPoints = 4001;
    for (int i = 0; i < kPoints; i += 4)
    {
        float x[4];
        for (int k = 0; k < 4; ++k)
            x[k] = c.from + (c.to - c.from) * static_cast<float> (std::min (i + k, kPoints - 1)) / (kPoints - 1);
        const Float4 y = c.approx (fromLanes (x[0], x[1], x[2], x[3]));
        for (int k = 0; k < 4; ++k)
        {
            const double expected = c.exact (x[k]);
            // Below magnitude 1 the tolerance is absolute, and above it relative: exp(80), about
            // 5.5e34, is allowed 3e-7 of itself.
            EXPECT_NEAR (lane (y, k), expected, c.tolerance * std::max (1.0, std::fabs (expected)))
                << c.name << "(" << x[k] << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (
    Float4Maths, Transcendentals,
    ::testing::Values (TranscendentalCase{ "sin", sin4, [] (double x) { return std::sin (x); }, -20.0f, 20.0f, 3e-7 },
                       TranscendentalCase{ "cos", cos4, [] (double x) { return std::cos (x); }, -20.0f, 20.0f, 3e-7 },
                       TranscendentalCase{ "tan", tan4, [] (double x) { return std::tan (x); }, -1.5f, 1.5f, 1e-6 },
                       TranscendentalCase{ "log", log4, [] (double x) { return std::log (x); }, 1e-6f, 1000.0f, 3e-7 },
                       TranscendentalCase{ "exp", exp4, [] (double x) { return std::exp (x); }, -80.0f, 80.0f, 3e-7 },
                       TranscendentalCase{ "pow3", [] (Float4 x) { return pow4 (splat (3.0f), x); },
                                           [] (double x) { return std::pow (3.0, x); }, -20.0f, 20.0f, 2e-6 },
                       TranscendentalCase{ "dbToGain", dbToGain4, [] (double x) { return std::pow (10.0, x / 20.0); },
                                           -100.0f, 100.0f, 2e-6 }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (Float4Maths, EdgeValues)
{
    // Zero and negative inputs must give NaN, and log of 1 exactly 0. The denormal 1e-40 is raised
    // to FLT_MIN before the log.
    const Float4 logs = log4 (fromLanes (0.0f, -1.0f, 1.0f, 1e-40f));
    EXPECT_TRUE (std::isnan (lane (logs, 0)));
    EXPECT_TRUE (std::isnan (lane (logs, 1)));
    EXPECT_EQ (lane (logs, 2), 0.0f);
    EXPECT_EQ (lane (logs, 3), lane (log4 (splat (1.17549435e-38f)), 0)); // a denormal counts as FLT_MIN
    EXPECT_NEAR (lane (logs, 3), -87.3365f, 1e-3f);

    // exp clamps its input at about ±88.376, so 100 and -100 give the same results as the clamp
    // points, and the large one stays finite near 2.4e38.
    const float big = lane (exp4 (splat (100.0f)), 0);
    EXPECT_EQ (big, lane (exp4 (splat (88.3762626647949f)), 0));
    EXPECT_TRUE (std::isfinite (big));
    EXPECT_NEAR (big, 2.4e38f, 0.1e38f);
    EXPECT_EQ (lane (exp4 (splat (-100.0f)), 0), lane (exp4 (splat (-88.3762626647949f)), 0));
    expectLanes (dbToGain4 (zero()), 1, 1, 1, 1);

    const float halfPi = 1.57079637f;
    // At the float nearest pi/2 the tangent must be huge but not NaN.
    const float t = lane (tan4 (splat (halfPi)), 0);
    EXPECT_FALSE (std::isnan (t));
    EXPECT_GT (std::fabs (t), 1e6f);
}

TEST (Float4Maths, SineIsOddAndCosineEvenBitForBit)
{
    // Bit equality of sin(-x) with -sin(x) and of cos(-x) with cos(x) holds only if the reduction
    // uses |x| and reapplies the sign. sinCos4 must also match the separate functions exactly.
    for (float x : { 0.1f, 0.7853982f, 1.0f, 2.5f, 3.14159274f, 7.0f, 12.3f })
    {
        EXPECT_EQ (bitsOf (lane (sin4 (splat (-x)), 0)), bitsOf (-lane (sin4 (splat (x)), 0))) << x;
        EXPECT_EQ (bitsOf (lane (cos4 (splat (-x)), 0)), bitsOf (lane (cos4 (splat (x)), 0))) << x;
        const auto sc = sinCos4 (splat (x));
        EXPECT_EQ (lane (sc.sin, 0), lane (sin4 (splat (x)), 0));
        EXPECT_EQ (lane (sc.cos, 0), lane (cos4 (splat (x)), 0));
    }
}
