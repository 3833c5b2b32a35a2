#pragma once

#include "DelayLine.h"

namespace halvane
{

/** The input's pre-delay. A gliding delay would bend the pitch, so a new time crossfades from the old tap to a new
    one over 4096 samples instead. The stereo pair passes as the lanes (L, L, R, R). Audio thread only. */
struct PreDelay : DelayLine
{
    /** Samples of one crossfade. */
    static constexpr int kFadeLength = 4096;
    /** The longest pre-delay a setting may ask for, ms: the parameter's ceiling; the line holds a little more. */
    static constexpr float kLongestMilliseconds = 300.0f;

    /** Delay of tap 0 and tap 1, samples (the same in all lanes, so each tap reads whole slots). */
    Float4 tapDelay[2] = {};
    /** Gain of tap 0 and tap 1. */
    Float4 tapGain[2] = {};
    /** The tap faded in last, 0 or 1. */
    int activeTap = 0;
    /** Samples left in the crossfade; 0 when none runs. */
    int fadeRemaining = 0;
    /** 1 / kFadeLength in all lanes. */
    Float4 fadeStep = splat (1.0f / kFadeLength);
    /** The active tap's delay is 0 in all lanes. */
    bool zeroDelay = false;

    /** One delayed sample; x is recorded. */
    Float4 tick (Float4 x);
    /** count samples, out[n] = tick (x[n]) bit for bit (out may be x). */
    void tickRun (const Float4* x, Float4* out, int count);
    /** Fades from the active tap to a new tap at newDelay samples over kFadeLength ticks. */
    void startCrossfade (Float4 newDelay);
    /** Sets both taps to newDelay samples at once, the active one at full gain. */
    void setTime (Float4 newDelay);

private:
    /** A tap delay split as DelayLine::setDelay splits it, worked out once per change instead of every tick. */
    struct TapSplit
    {
        int whole = 0;
        Float4 frac = zero();
        Float4 oneMinusFrac = one();
        bool none = true;
    };
    TapSplit splits[2];

    Float4 usableDelay (Float4 d) const;
    void setTapDelay (int tap, Float4 d);
    Float4 tapOutput (int tap, Float4 x) const;
};

} // namespace halvane
