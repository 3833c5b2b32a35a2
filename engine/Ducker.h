#pragma once

#include <cmath>

namespace halvane
{

/** Feed-forward gain computer with a hard knee and a fixed ratio, smoothing the square of the reduction in dB.
    It turns the dry signal's level into a gain for the wet signal, one sample at a time. Audio thread only. */
class Ducker
{
public:
    /** 44100 Hz, attack 5 ms, release 20 ms, ratio 1 (no reduction), threshold 0 dB. */
    Ducker();

    /** Uses sampleRate (Hz) for both time constants and restarts the envelope at 0. */
    void prepare (float sampleRate);
    /** Recomputes both coefficients from the stored times and rate. */
    void updateTimeConstants();
    /** Threshold in dB. */
    void setThreshold (float dB);
    /** Attack time in seconds. */
    void setAttack (float seconds);
    /** Release time in seconds. */
    void setRelease (float seconds);
    /** Compression ratio (2 means half a dB of reduction per dB above the threshold). */
    void setRatio (float ratio);
    /** Updates the envelope with one level (dB, may be -infinity) and returns the linear wet gain, 0..1. */
    float computeGain (float levelDb);
    /** Updates the envelope with one level (dB, may be -infinity) without working out the gain. */
    void track (float levelDb) { trackAll (&levelDb, 1); }
    /** Updates the envelope with count levels in turn, as count calls of track. */
    void trackAll (const float* levelsDb, int count);
    /** Replaces each of count levels (dB) by the gain computeGain gives for it, in turn. */
    void computeGains (float* levelsDbToGains, int count);
    /** The envelope's multiply-add runs on the processor's FMA instruction where it has one and useInstruction is
        set (the default, unless HALVANE_SIMD is "sse2"), on the C library's fmaf otherwise: both round the fused
        result once, so the envelope is the same bit for bit. */
    void setFmaInstruction (bool useInstruction);
    /** True while the envelope runs on the FMA instruction. */
    bool usesFmaInstruction() const { return fmaInstruction; }
    /** The linear wet gain for the present envelope, 0..1. */
    float gain() const;

    /** Replaces each of count samples by its level, 20 log10 |x| dB, four at a time: -infinity for 0, +infinity
        for an infinite sample, NaN for NaN, -758.6 dB or less for a denormal (-infinity where denormals are read
        as 0), and within rounding of the C library's log10 for the rest. */
    static void levelsInDecibels (float* samples, int count);

    /** Smoothed square of the reduction in dB, >= 0. */
    float getEnvelope() const { return envelope; }
    /** Attack coefficient: the fraction of the distance covered per sample. */
    float getAttackCoefficient() const { return attackCoefficient; }
    /** Release coefficient: the fraction of the distance covered per sample. */
    float getReleaseCoefficient() const { return releaseCoefficient; }

private:
    /** True when count levels would leave the envelope at 0 (the shortcut of trackAll and computeGains). */
    bool staysAtRest (const float* levelsDb, int count) const;

    float sampleRate = 44100.0f;
    float attackTime = 0.005f;
    float releaseTime = 0.020f;
    float attackCoefficient = 0.0f;
    float releaseCoefficient = 0.0f;
    float ratio = 1.0f;
    float inverseRatio = 1.0f;
    float slope = 0.0f;
    float threshold = 0.0f;
    float envelope = 0.0f;
    bool fmaInstruction = false;
};

} // namespace halvane
