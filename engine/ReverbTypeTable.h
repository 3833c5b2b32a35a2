#pragma once

#include "Float4.h"

#include <array>
#include <cstdint>

namespace halvane
{

/** The room structure of one reverb type at one sample rate: early-reflection pattern, input diffuser, late combs
    and the late network's gain. Every delay is in samples. */
struct ReverbTypeTable
{
    static constexpr int kMaxEarly = 10;
    static constexpr int kMaxLate = 10;

    /** Early tap vectors, left half then right half: 10 or 4. */
    std::uint64_t earlyCount = 0;
    /** Tap delays; entry n + i equals entry i (n = earlyCount / 2). */
    std::array<Float4, kMaxEarly> earlyDelays{};
    /** Tap gains; entry n + i equals entry i. */
    std::array<Float4, kMaxEarly> earlyGains{};
    /** Per-tap level offsets in dB for "Spread"; entry n + i = -(entry i). */
    std::array<Float4, kMaxEarly> earlySpreadDb{};
    /** The input diffuser's four lane delays. */
    Float4 diffuserDelays = zero();
    /** The input diffuser's four allpass gains. */
    Float4 diffuserGains = zero();
    /** Late combs, left ones then right ones: 10 or 8. */
    std::uint64_t lateCount = 0;
    /** Comb delays: left comb i is entry i, right comb i is entry lateCount / 2 + i. */
    std::array<Float4, kMaxLate> lateDelays{};
    /** 1 / (2 x comb pairs) in all lanes. */
    Float4 lateGain = zero();
    /** Delays of both modulated combs. */
    Float4 modulatedDelays = zero();

    /** Empties the table. */
    void release();
};

/** Number of reverb types. */
constexpr int kReverbTypeCount = 3;

/** The table of reverb type 0, 1 or 2 at sampleRate Hz. */
ReverbTypeTable buildReverbTypeTable (int type, float sampleRate);

} // namespace halvane
