#pragma once

#include "BiquadDesign.h"

namespace halvane
{

/** One EQ band as the tail estimate reads it. */
struct TailEqBand
{
    /** EqBandType, 0..4. */
    int type = Peak;
    float frequencyHz = 1000.0f;
    float q = 0.1f;
    float gainDb = 0.0f;
    /** Switched to flat. */
    bool bypassed = false;
};

/** The settings that decide how long the wet output of the engine, scaled by the wet level, keeps sounding. */
struct TailSettings
{
    /** Rate the engine runs at, Hz; one that is not usable is read as 48 kHz (the tail in seconds barely moves). */
    float sampleRateHz = 48000.0f;
    /** Reverb type, 0..2. */
    int reverbType = 0;
    float decaySeconds = 1.8f;
    float dampingHz = 20000.0f;
    /** Diffusion, 0..1. */
    float diffusion = 1.0f;
    /** Early/late mix, 0..1 (1 = late only). */
    float lateMix = 0.5f;
    /** Spread, 0..1. */
    float spread = 0.5f;
    float preDelayMs = 0.0f;
    /** Linear gain of the wet signal at the output, 0..1. */
    float wetGain = 1.0f;
    TailEqBand preEq, postEq;
};

/** Seconds from a full-scale impulse at the input until the wet output stays below -120 dBFS, pre-delay included:
    worked out from the network's structure (comb delays and loop gains, damping filter, diffusers, early taps, EQ
    bands) and never shorter than the engine's own output, at most about a fifth longer. 0 when the wet gain is 0.
    Cheap (a few tens of microseconds), allocation- and lock-free: any thread. */
double estimateTailSeconds (const TailSettings& settings) noexcept;

} // namespace halvane
