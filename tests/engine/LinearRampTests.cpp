/*
 * Tests LinearRamp's 256-step glide. init sets the value, setTarget starts a glide, next and
 * nextScalar advance it, and jumpToTarget ends it at once. Checks cover exact landing on the
 * target, repeated and changed targets, and NaN targets.
 */
#include "LinearRamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using halvane::lane;
using halvane::LinearRamp;

TEST (LinearRamp, ReachesExactlyItsTargetAfter256Samples)
{
    LinearRamp r;
    r.init (0.0f);
    r.setTarget (0.3f); // 0.3 / 256 does not add up to 0.3 exactly
    for (int i = 0; i < 255; ++i)
        r.next();
    EXPECT_TRUE (r.isMoving());
    // The 256th step must produce the target itself, not an accumulation of steps.
    r.next();
    EXPECT_FALSE (r.isMoving());
    for (int i = 0; i < 3; ++i)
    {
        const auto v = r.next();
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ (lane (v, k), 0.3f);
        EXPECT_EQ (r.nextScalar(), 0.3f);
    }
}

TEST (LinearRamp, SameTargetLeavesAGlideAlone)
{
    LinearRamp r;
    r.init (1.0f);
    r.setTarget (1.0f);
    EXPECT_FALSE (r.isMoving());
    r.setTarget (2.0f);
    for (int i = 0; i < 10; ++i)
        r.nextScalar();
    r.setTarget (2.0f);
    // Ten of 256 steps are used, so 246 remain. Setting the same target again does not restart the
    // glide.
    EXPECT_EQ (r.remaining, 246);
}

TEST (LinearRamp, RetargetStartsAFullGlideFromTheCurrentValue)
{
    LinearRamp r;
    r.init (0.0f);
    r.setTarget (1.0f);
    for (int i = 0; i < 100; ++i)
        r.nextScalar();
    // 100 steps of 1/256 make exactly 0.390625, which is representable in float.
    EXPECT_EQ (r.current, 0.390625f);
    r.setTarget (0.0f);
    EXPECT_EQ (r.remaining, 256);
    EXPECT_EQ (r.nextScalar(), 0.390625f - 0.390625f / 256.0f);
    for (int i = 0; i < 255; ++i)
        r.nextScalar();
    EXPECT_FALSE (r.isMoving());
}

TEST (LinearRamp, NaNTargetGlidesToNaNAndRestartsEveryTime)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LinearRamp r;
    r.init (1.0f);
    r.setTarget (nan);
    r.nextScalar();
    r.setTarget (nan);
    // NaN never compares equal to the old target, so every setTarget restarts a full glide.
    EXPECT_EQ (r.remaining, 256);
    EXPECT_TRUE (std::isnan (r.nextScalar()));
}

TEST (LinearRamp, JumpToTargetSettles)
{
    LinearRamp r;
    r.init (5.0f);
    r.setTarget (7.0f);
    r.jumpToTarget();
    EXPECT_FALSE (r.isMoving());
    EXPECT_EQ (r.current, 7.0f);
    EXPECT_EQ (r.nextScalar(), 7.0f);
}
