#pragma once

#include "BiquadDesign.h"

namespace halvane
{

/** One 256-sample glide of a four-lane filter setting. */
struct VectorRamp
{
    Float4 current = zero();
    Float4 target = zero();
    Float4 step = zero();
    /** Samples left in the glide. */
    int remaining = 0;
    /** Glide length in samples. */
    int length = 256;

    /** Settles at value. */
    void settle (Float4 value);
    /** Starts a full-length glide from current to value. */
    void glideTo (Float4 value);
    /** The next value of a running glide, or exactly the target once it is over. */
    Float4 take();
    /** Ends the glide at its target. */
    void jumpToTarget();
};

/** The four-lane one-band EQ: five band types, 256-sample glides of frequency, Q and linear gain, and a bypass that
    glides to a flat response. Each lane is an independent filter. Audio thread only. */
class SimdBiquad
{
public:
    /** A flat peak (1000 Hz, Q 0.1, gain 1) at 44100 Hz that redesigns on its first sample. */
    SimdBiquad();

    /** Glides the centre or corner frequency (Hz) to hz over 256 samples. */
    void setFrequency (const Float4& hz);
    /** Glides Q to q over 256 samples. */
    void setQ (const Float4& q);
    /** Glides the linear gain (not dB) to linearGain over 256 samples. */
    void setGain (const Float4& linearGain);
    /** Selects an EqBandType and redesigns at once; a value outside 0..4 keeps the previous design. */
    void setType (int t);
    /** Glides to a flat response (on) or returns to the band's design at once (off). */
    void setBypassed (bool on);
    /** True while the band is switched to flat. */
    bool isBypassed() const { return bypassed; }
    /** Clears the filter state and ends every glide at its target; the next sample redesigns. */
    void reset();
    /** Ends every glide at its target and keeps the filter state; the next sample redesigns. */
    void settle();
    /** Uses the rate fs (Hz) from the next sample's redesign on. */
    void setSampleRate (const Float4& fs);

    /** One filtered four-lane sample. */
    Float4 processSample (const Float4& x)
    {
        if (redesignDue())
            redesign();
        return filterSample (coefficients, state1, state2, x);
    }

    /** Filters count samples in place, x[0], x[stride], ...: bit for bit processSample on each. */
    void processRun (Float4* x, int count, int stride = 1);

    /** Filters count samples, sample i taken from in (i) and its output handed to out (i, y): bit for bit
        processSample on each. The caller's own work on each sample shares the filter's loop. */
    template <typename In, typename Out>
    void processEach (int count, In&& in, Out&& out)
    {
        int i = 0;
        // Samples that redesign go one by one; once none is due, none is for the rest of the run.
        for (; i < count && redesignDue(); ++i)
            out (i, processSample (in (i)));
        const BiquadCoefficients4 c = coefficients;
        Float4 s1 = state1, s2 = state2;
        for (; i < count; ++i)
            out (i, filterSample (c, s1, s2, in (i)));
        state1 = s1;
        state2 = s2;
    }

    /** Filters broadcast left and right samples as two independent channels, in place. */
    void processStereo (Float4& left, Float4& right)
    {
        const auto y = splitPairs (processSample (packPairs (left, right)));
        left = y.left;
        right = y.right;
    }

    /** Advances the glides the current design uses by one step and recomputes the coefficients. */
    void updateCoefficients();

    /** Coefficients in use. */
    const BiquadCoefficients4& getCoefficients() const { return coefficients; }

private:
    /** A glide, a type change or a pending rebuild asks for new coefficients before the next sample. */
    bool redesignDue() const
    {
        return frequency.remaining > 0 || gain.remaining > 0 || q.remaining > 0 || bypassGain.remaining > 0 ||
               type != appliedType || redesignPending;
    }
    void redesign();

    BiquadCoefficients4 coefficients;
    Float4 state1 = zero(), state2 = zero();
    BiquadCoefficients4 design;
    Float4 sampleRate;
    VectorRamp frequency, q, gain, bypassGain;
    int type = Peak;
    int appliedType = LowPass;
    bool bypassed = false;
    // Set by a rate change, a reset and the end of a bypass, none of which moves a glide or the type, yet each
    // needs the curve rebuilt from the current settings.
    bool redesignPending = false;
};

} // namespace halvane
