#include "SimdBiquad.h"

#include "RaisedCosine.h"

#include <algorithm>
#include <cmath>

namespace halvane
{

namespace
{
constexpr float kDefaultSampleRate = 44100.0f;
constexpr float kDefaultFrequencyHz = 1000.0f;
constexpr float kDefaultQ = 0.1f;
} // namespace

void VectorRamp::settle (Float4 value)
{
    current = target = value;
    step = zero();
    remaining = 0;
}

void VectorRamp::glideTo (Float4 value)
{
    target = value;
    remaining = LinearRamp::kLength;
    step = (value - current) / static_cast<float> (LinearRamp::kLength);
}

Float4 VectorRamp::take()
{
    if (remaining > 0)
    {
        --remaining;
        current += step;
        return current;
    }
    return target;
}

void VectorRamp::jumpToTarget()
{
    current = target;
    remaining = 0;
}

SimdBiquad::SimdBiquad()
    : sampleRate (splat (kDefaultSampleRate))
    , crossfadeLength (static_cast<int> (std::lround (kCrossfadeSeconds * kDefaultSampleRate)))
{
    frequency.settle (splat (kDefaultFrequencyHz));
    q.settle (splat (kDefaultQ));
    gain.settle (one());
    updateCoefficients();
    appliedType = LowPass;
    reset();
}

void SimdBiquad::setFrequency (const Float4& hz)
{
    frequency.glideTo (hz);
}
void SimdBiquad::setQ (const Float4& value)
{
    q.glideTo (value);
}
void SimdBiquad::setGain (const Float4& linearGain)
{
    gain.glideTo (linearGain);
}

bool SimdBiquad::jumpTo (const Float4& hz, const Float4& qValue, const Float4& linearGain)
{
    startCrossfade();
    if (!isCrossfading())
        return false;
    frequency.settle (hz);
    q.settle (qValue);
    gain.settle (linearGain);
    redesignPending = true;
    return true;
}

void SimdBiquad::setType (int t)
{
    // A bypassed band sounds flat whatever its type.
    if (t != type && isEqBandType (t) && !bypassed)
        startCrossfade();
    type = t;
    updateCoefficients();
}

void SimdBiquad::setBypassed (bool on)
{
    if (on != bypassed)
        startCrossfade();
    bypassed = on;
    if (on && isCrossfading())
    {
        // The crossfade carries the band to flat; a gain glide under it would swell the signal on its way.
        bypassGain.settle (one());
        redesignPending = true;
        return;
    }
    if (on)
    {
        // Fade out from the gain the band is heading for, so a bypass during a gain glide starts where it would end.
        bypassGain.current = gain.target;
        bypassGain.glideTo (one());
        return;
    }
    bypassGain.settle (one());
    redesignPending = true;
}

void SimdBiquad::reset()
{
    state1 = state2 = zero();
    settle();
}

void SimdBiquad::settle()
{
    crossfadeRemaining = 0;
    frequency.jumpToTarget();
    q.jumpToTarget();
    gain.jumpToTarget();
    bypassGain.jumpToTarget();
    // Without this a reset during a glide would leave the half-way curve in place until the next change.
    redesignPending = true;
}

void SimdBiquad::setSampleRate (const Float4& fs)
{
    sampleRate = fs;
    crossfadeLength = std::max (1, static_cast<int> (std::lround (kCrossfadeSeconds * lane (fs, 0))));
    crossfadeRemaining = 0;
    redesignPending = true;
}

void SimdBiquad::startCrossfade()
{
    // A band with no state has heard nothing that a step could cut, unless it is bypassed: the flat response keeps
    // (nearly) no state while the signal passes. A crossfade already running keeps the filter it fades from (the
    // caller waits for its end before a further switch).
    if (crossfadeRemaining > 0 || (!bypassed && allZero (state1) && allZero (state2)))
        return;
    outgoing = coefficients;
    outgoingState1 = state1;
    outgoingState2 = state2;
    state1 = state2 = zero();
    crossfadeRemaining = crossfadeLength;
}

Float4 SimdBiquad::crossfade (const Float4& x, const Float4& y)
{
    const Float4 old = filterSample (outgoing, outgoingState1, outgoingState2, x);
    const float g = raisedCosineGain (crossfadeLength - crossfadeRemaining, crossfadeLength, true);
    --crossfadeRemaining;
    return old + (y - old) * splat (g);
}

void SimdBiquad::updateCoefficients()
{
    if (bypassed)
    {
        coefficients = designBand (Peak, sampleRate, frequency.take(), q.take(), bypassGain.take());
        return;
    }
    // A value outside the band types keeps the previous design. The passes leave the Q and gain glides where they
    // stand: a later switch to a shelf or the peak goes on from there.
    if (isEqBandType (type))
    {
        const bool shaped = bandReadsQAndGain (type);
        const Float4 g = shaped ? gain.take() : one();
        const Float4 qValue = shaped ? q.take() : one();
        design = designBand (type, sampleRate, frequency.take(), qValue, g);
    }
    coefficients = design;
}

void SimdBiquad::processRun (Float4* x, int count, int stride)
{
    const auto step = static_cast<std::size_t> (stride);
    processEach (
        count, [x, step] (int i) { return x[static_cast<std::size_t> (i) * step]; },
        [x, step] (int i, Float4 y) { x[static_cast<std::size_t> (i) * step] = y; });
}

void SimdBiquad::redesign()
{
    appliedType = type;
    redesignPending = false;
    updateCoefficients();
}

} // namespace halvane
