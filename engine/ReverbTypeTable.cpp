/*
 * Builds the table the engine loads for one reverb type at one sample rate, holding the delays in
 * samples, the gains and the spread tilts of the early reflections, the input diffuser, the late
 * comb pairs and the modulated combs. Times in seconds come from constant four-lane arrays and are
 * multiplied by the rate. kLayouts chooses, per type, the reflection pattern, the spread slope,
 * the diffuser and how many comb pairs the type uses. Each right-side row copies the left row's
 * reflection delays and gains. The right combs are set apart from the left by a per-type offset.
 */
#include "ReverbTypeTable.h"

namespace halvane
{

namespace
{
using Lanes = std::array<float, 4>;

// Reflection times (s) and gains of types 0 and 1; the last two lanes are unused (time 0, gain 0).
constexpr std::array<Lanes, 5> kEarlyTimes{ { { 0.0043f, 0.0215f, 0.0225f, 0.0268f },
                                              { 0.027f, 0.0298f, 0.0458f, 0.0485f },
                                              { 0.0572f, 0.0587f, 0.0595f, 0.0612f },
                                              { 0.0707f, 0.0708f, 0.0726f, 0.0741f },
                                              { 0.0753f, 0.0797f, 0.0f, 0.0f } } };
constexpr std::array<Lanes, 5> kEarlyGains{ { { 0.741f, 0.704f, 0.491f, 0.379f },
                                              { 0.38f, 0.346f, 0.289f, 0.272f },
                                              { 0.192f, 0.193f, 0.217f, 0.181f },
                                              { 0.18f, 0.181f, 0.176f, 0.142f },
                                              { 0.167f, 0.134f, 0.0f, 0.0f } } };
// Type 2's sparser pattern.
constexpr std::array<Lanes, 2> kEarlyTimesSparse{ { { 0.0199f, 0.0354f, 0.0389f, 0.0414f },
                                                    { 0.0699f, 0.0796f, 0.0f, 0.0f } } };
constexpr std::array<Lanes, 2> kEarlyGainsSparse{ { { 1.02f, 0.818f, 0.635f, 0.719f },
                                                    { 0.267f, 0.242f, 0.0f, 0.0f } } };
// Late comb times (s), shared by all types (type 2 uses the first four).
constexpr std::array<Lanes, 5> kCombTimes{ { { 0.051043f, 0.054671f, 0.061655f, 0.069138f },
                                             { 0.076848f, 0.083923f, 0.091315f, 0.099161f },
                                             { 0.107052f, 0.114308f, 0.122834f, 0.130181f },
                                             { 0.138118f, 0.145601f, 0.154036f, 0.161655f },
                                             { 0.170726f, 0.178526f, 0.186689f, 0.195533f } } };
constexpr Lanes kModulatedTimes{ 0.0223f, 0.0227f, 0.0229f, 0.0233f };

// Left/right comb offsets (s) that decorrelate the two sides of the tail.
constexpr float kTypeOneCombOffset = 0.000473f;
constexpr float kTypeTwoRightOffset = 0.00043f;
constexpr float kTypeThreeRightOffset = 0.00032249998f; // 0.00043 x 0.75 in single precision

// earlyVectors counts four-lane rows of the reflection arrays. The spread magnitude of reflection
// k is spreadBaseDb + k × spreadStepDb. combPairs is how many rows of kCombTimes the type reads.
struct TypeLayout
{
    const Lanes* earlyTimes;
    const Lanes* earlyGains;
    int earlyVectors;
    float spreadBaseDb;
    float spreadStepDb; // single-precision (top - base) / (reflections - 1)
    Lanes diffuserTimes;
    Lanes diffuserGains;
    int combPairs;
};

constexpr Lanes kWideDiffuserTimes{ 0.0126f, 0.0373333f, 0.0126f, 0.0373333f };
constexpr Lanes kWideDiffuserGains{ -0.707f, 0.707f, -0.707f, 0.707f };

// For type 0 there are 20 reflections. The last one gets 2.9 + 19 × 0.036842097 ≈ 3.6 dB, and for
// type 1 it is 2.8 + 19 × 0.02631579 ≈ 3.3 dB.
const TypeLayout kLayouts[kReverbTypeCount] = {
    { kEarlyTimes.data(), kEarlyGains.data(), 5, 2.9f, 0.036842097f, kWideDiffuserTimes, kWideDiffuserGains, 5 },
    { kEarlyTimes.data(), kEarlyGains.data(), 5, 2.8f, 0.02631579f, kWideDiffuserTimes, kWideDiffuserGains, 5 },
    { kEarlyTimesSparse.data(),
      kEarlyGainsSparse.data(),
      2,
      2.9f,
      0.0285714f,
      { 0.0077f, 0.0051f, 0.0077f, 0.0051f },
      { 0.707f, -0.707f, 0.707f, -0.707f },
      4 },
};

Float4 load (const Lanes& l)
{
    return fromLanes (l[0], l[1], l[2], l[3]);
}

/** Comb delays (samples) of the left and right comb i for one type. */
void setCombDelays (ReverbTypeTable& t, int type, int i, int pairs, float rate)
{
    // Converts row i's comb times to samples. At 48 kHz, lane 0 of row 0 is 0.051043 × 48000 ≈
    // 2450.06 samples.
    const Float4 c = load (kCombTimes[static_cast<std::size_t> (i)]);
    const Float4 rateLanes = splat (rate);
    Float4& left = t.lateDelays[static_cast<std::size_t> (i)];
    Float4& right = t.lateDelays[static_cast<std::size_t> (pairs + i)];
    // Type 0 adds its offset to alternate lanes, with the left side and the right side taking
    // opposite lanes. The other types add one offset to every right lane. For type 1 at 48 kHz
    // that is 0.00043 × 48000 = 20.64 samples.
    switch (type)
    {
        case 0:
            left = (c + fromLanes (0.0f, kTypeOneCombOffset, 0.0f, kTypeOneCombOffset)) * rateLanes;
            right = (c + fromLanes (kTypeOneCombOffset, 0.0f, kTypeOneCombOffset, 0.0f)) * rateLanes;
            break;
        case 1:
            left = c * rateLanes;
            right = c * rateLanes + splat (kTypeTwoRightOffset * rate);
            break;
        default:
            left = c * rateLanes;
            right = c * rateLanes + splat (kTypeThreeRightOffset * rate);
            break;
    }
}
} // namespace

// Assigns a default-constructed table over this one, so every count, delay and gain returns to its
// default.
void ReverbTypeTable::release()
{
    *this = ReverbTypeTable{};
}

ReverbTypeTable buildReverbTypeTable (int type, float sampleRate)
{
    // type indexes kLayouts unchecked, so it must lie in 0..kReverbTypeCount-1.
    const TypeLayout& layout = kLayouts[type];
    const Float4 rate = splat (sampleRate);
    ReverbTypeTable t;

    const int n = layout.earlyVectors;
    // earlyCount counts Float4 rows, with the left rows first and then the right ones. Type 0
    // gives 10: rows 0..4 are left and rows 5..9 are right.
    t.earlyCount = static_cast<std::uint64_t> (2 * n);
    for (int i = 0; i < n; ++i)
    {
        const auto left = static_cast<std::size_t> (i), right = static_cast<std::size_t> (n + i);
        t.earlyDelays[left] = load (layout.earlyTimes[i]) * rate;
        t.earlyGains[left] = load (layout.earlyGains[i]);
        Lanes spread{};
        for (int j = 0; j < 4; ++j)
        {
            // reflections alternate between a cut and a boost that grow slowly along the pattern
            const int k = 4 * i + j;
            // k numbers reflections across rows, and even k are boosted while odd k are cut. In
            // type 0, k = 0 gives +2.9 dB and k = 1 gives -(2.9 + 0.0368) ≈ -2.94 dB.
            const float magnitude = static_cast<float> (k) * layout.spreadStepDb + layout.spreadBaseDb;
            spread[static_cast<std::size_t> (j)] = k % 2 == 0 ? magnitude : -magnitude;
        }
        t.earlySpreadDb[left] = load (spread);
        t.earlyDelays[right] = t.earlyDelays[left];
        t.earlyGains[right] = t.earlyGains[left];
        // The right row holds each tilt with the opposite sign.
        t.earlySpreadDb[right] = -t.earlySpreadDb[left];
    }

    // The diffuser times become samples here, while the gains stay as given.
    t.diffuserDelays = load (layout.diffuserTimes) * rate;
    t.diffuserGains = load (layout.diffuserGains);

    const int pairs = layout.combPairs;
    t.lateCount = static_cast<std::uint64_t> (2 * pairs);
    for (int i = 0; i < pairs; ++i)
        setCombDelays (t, type, i, pairs, sampleRate);
    // The late gain is shared evenly over every comb. Five pairs give 0.1 and type 2's four pairs
    // give 0.125.
    t.lateGain = splat (1.0f / static_cast<float> (pairs + pairs));
    // The modulated comb times are shared by all types and converted to samples at this rate.
    t.modulatedDelays = load (kModulatedTimes) * rate;
    return t;
}

} // namespace halvane
