#pragma once

#include "Float4.h"

#include <cstdint>

namespace halvane
{

/** Pi to double precision; the float designs use its nearest float, 3.14159274. */
inline constexpr double kPi = 3.14159265358979323846;
static_assert (static_cast<float> (kPi) == 3.14159274f);

/** The decimal 0.707, deliberately not 1/sqrt(2): the fold, mix and ducker-detector levels were tuned with it. The
    engine and the detector use its nearest float, 0.707f; the tail estimate works with the double. */
inline constexpr double kSqrtHalfTuned = 0.707;
static_assert (static_cast<float> (kSqrtHalfTuned) == 0.707f);

/** Designs at or above half the rate are unstable or fold back: filters design at most at this share of the rate. */
inline constexpr float kHighestDesignFrequencyRatio = 0.49f;

/** kSqrtHalfTuned's float in every lane. */
inline const Float4 kVec0707 = splat (static_cast<float> (kSqrtHalfTuned));
/** 0.5 in every lane. */
inline const Float4 kVecHalf = splat (0.5f);
/** 0.25 in every lane. */
inline const Float4 kVecQuarter = splat (0.25f);
/** Pi as the nearest float (3.14159274) in every lane. */
inline const Float4 kVecPi = splat (static_cast<float> (kPi));
/** 2 in every lane: the 2 of 2 pi, the factors 2 and -2 of the designs, and sqrt(2) as its square root. */
inline const Float4 kVecTwo = splat (2.0f);
/** 2 in every lane, used only by the peak design's bandwidth term (four times the textbook term). */
inline const Float4 kVecPeakAlphaScale = splat (2.0f);

/** Level of the wet signal against the early/late mix. */
constexpr float kWetGain = 1.1f;
/** Delays (s) of the output diffuser's four stages: two chains of two, one per side. */
inline const Float4 kOutputDiffuserSeconds = fromLanes (0.00938f, 0.011f, 0.00938f, 0.011f);
/** Allpass coefficients of the output diffuser's stages. */
inline const Float4 kOutputDiffuserGains = fromLanes (-0.6f, 0.6f, -0.6f, 0.6f);

/** (a + b) × 0.707 lane-wise. */
inline Float4 midSum (Float4 a, Float4 b)
{
    return (a + b) * kVec0707;
}

/** Pre-EQ curve colour (ARGB): handle under the mouse and line. */
constexpr std::uint32_t kThemePreColour = 0xff584536;
/** Pre-EQ curve colour (ARGB): handle at rest and fill. */
constexpr std::uint32_t kThemePreColourDim = 0x99584536;
/** Post-EQ curve colour (ARGB): handle under the mouse, line and the EQ display's border. */
constexpr std::uint32_t kThemePostColour = 0xff2f2f2f;
/** Post-EQ curve colour (ARGB): handle at rest and fill. */
constexpr std::uint32_t kThemePostColourDim = 0x802f2f2f;

} // namespace halvane
