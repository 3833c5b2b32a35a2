#pragma once

#include "BiquadDesign.h"
#include "LinearRamp.h"

namespace halvane
{

/** One glide of a four-lane filter setting, LinearRamp::kLength samples long. */
struct VectorRamp
{
    Float4 current = zero();
    Float4 target = zero();
    Float4 step = zero();
    /** Samples left in the glide. */
    int remaining = 0;

    /** Settles at value. */
    void settle (Float4 value);
    /** Starts a full-length glide from current to value. */
    void glideTo (Float4 value);
    /** The next value of a running glide, or exactly the target once it is over. */
    Float4 take();
    /** Ends the glide at its target. */
    void jumpToTarget();
};

/** The four-lane one-band EQ: five band types, glides of frequency, Q and linear gain (LinearRamp::kLength samples),
    and a bypass that glides to a flat response. A change that no glide can make smooth (a new band type, the bypass
    either way, a jump too large to glide) crossfades from the filter as it was to the new one over kCrossfadeSeconds.
    Each lane is an independent filter. Audio thread only. */
class SimdBiquad
{
public:
    /** Length of the crossfade from the old filter to the new one, seconds. A biquad whose coefficients step while
        its state holds the old filter's signal rings with a click; the old filter running on with its own state, the
        new one starting from silence, and a raised-cosine blend between them change the sound without one. At 5 ms
        no switch or leap over a steady sine adds more than 1 dB above 4 kHz (2.5 ms: up to 3 dB); it is as short as
        the other glides, and a change that waits for it waits no longer. */
    static constexpr float kCrossfadeSeconds = 0.005f;

    /** A flat peak (1000 Hz, Q 0.1, gain 1) at 44100 Hz that redesigns on its first sample. */
    SimdBiquad();

    /** Glides the centre or corner frequency (Hz) to hz over LinearRamp::kLength samples. */
    void setFrequency (const Float4& hz);
    /** Glides Q to q over LinearRamp::kLength samples. */
    void setQ (const Float4& q);
    /** Glides the linear gain (not dB) to linearGain over LinearRamp::kLength samples. */
    void setGain (const Float4& linearGain);
    /** Sets frequency (Hz), Q and linear gain at once, crossfading from the filter as it is (or within the crossfade
        running). False, with nothing changed, for a silent band (no state left): it has nothing to crossfade, and
        the setters' glides serve. */
    bool jumpTo (const Float4& hz, const Float4& q, const Float4& linearGain);
    /** Selects an EqBandType and redesigns at once, crossfading from the old design while the band sounds; a value
        outside 0..4 keeps the previous design. */
    void setType (int t);
    /** Switches to a flat response (on) or back to the band's design (off), crossfading from the filter as it was
        while the band sounds; a silent band glides to flat from the gain it is heading for, or returns at once. */
    void setBypassed (bool on);
    /** True while a crossfade from an earlier filter runs: a further switch or jump should wait for its end. */
    bool isCrossfading() const { return crossfadeRemaining > 0; }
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
        const Float4 y = filterSample (coefficients, state1, state2, x);
        return crossfadeRemaining > 0 ? crossfade (x, y) : y;
    }

    /** Filters count samples in place, x[0], x[stride], ...: bit for bit processSample on each. */
    void processRun (Float4* x, int count, int stride = 1);

    /** Filters count samples, sample i taken from in (i) and its output handed to out (i, y): bit for bit
        processSample on each. The caller's own work on each sample shares the filter's loop. */
    template <typename In, typename Out>
    void processEach (int count, In&& in, Out&& out)
    {
        int i = 0;
        // Samples that redesign or crossfade go one by one; once none is due, none is for the rest of the run.
        for (; i < count && (redesignDue() || crossfadeRemaining > 0); ++i)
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
    /** Starts a crossfade from the filter as it stands (coefficients and state) when the band holds any sound; the
        new filter starts from silence, which rings far less than the old filter's state would in its loop. */
    void startCrossfade();
    /** The crossfade's next sample: y of the new filter blended with the old filter's output for x. */
    Float4 crossfade (const Float4& x, const Float4& y);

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
    // The filter faded out during a crossfade, with its own state, and the crossfade's length and samples left.
    BiquadCoefficients4 outgoing;
    Float4 outgoingState1 = zero(), outgoingState2 = zero();
    int crossfadeLength = 1;
    int crossfadeRemaining = 0;
};

} // namespace halvane
