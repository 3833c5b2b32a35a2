// How the reverb type and the user's decay, damping, spread and modulation settings become the coefficients of the
// network's lines.

#include "ReverbEngine.h"

#include "Float4Maths.h"

namespace halvane
{

namespace
{
// Each lane's oscillator is detuned a little so that the lanes drift apart and decorrelate the tail.
const Float4 kLeftRateOffsetsHz = fromLanes (-0.02f, -0.01f, 0.0f, 0.01f);
const Float4 kRightRateOffsetsHz = fromLanes (0.01f, 0.0f, -0.01f, -0.02f);
// Depth offsets (samples): at depth 0 the tap sits a twentieth of a sample or less off the loop's read position.
const Float4 kLeftDepthOffsets = fromLanes (-0.05f, -0.03f, 0.0f, -0.02f);
const Float4 kRightDepthOffsets = fromLanes (-0.02f, 0.0f, -0.03f, -0.05f);
} // namespace

void ReverbEngine::setReverbType (int type)
{
    if (sampleRate <= 0.0f)
        return;
    activeType = type;
    const ReverbTypeTable& table = typeTables[static_cast<std::size_t> (type)];
    const auto n = static_cast<std::size_t> (table.earlyCount / 2);

    earlyLeft.setTapDelays (table.earlyDelays.data(), static_cast<int> (n));
    earlyRight.setTapDelays (table.earlyDelays.data(), static_cast<int> (n));
    for (std::size_t i = 0; i < n; ++i)
    {
        earlyLeft.tapGains[i] = table.earlyGains[i];
        earlyRight.tapGains[i] = table.earlyGains[n + i];
    }
    updateEarlyGains (splat (spreadRamp.current));

    inputDiffuser.setDelay (table.diffuserDelays);
    inputDiffuser.gain = table.diffuserGains;

    latePairCount = static_cast<int> (table.lateCount / 2);
    for (std::size_t i = 0; i < static_cast<std::size_t> (latePairCount); ++i)
    {
        lateLeft[i].setDelay (table.lateDelays[i]);
        lateRight[i].setDelay (table.lateDelays[static_cast<std::size_t> (latePairCount) + i]);
    }
    lateGain = table.lateGain;
    signedLateGain = lateGain * fromLanes (1.0f, -1.0f, 1.0f, -1.0f);
    modulatedLeft.setDelay (table.modulatedDelays);
    modulatedRight.setDelay (table.modulatedDelays);

    // The decay gains depend on the delays just changed; a glide running goes on from them.
    setDecay (splat (decayRamp.current));
    if (decayRamp.isMoving())
        glideDecay (decayRamp.remaining);
    reset();
}

namespace
{
Float4 usableDecay (Float4 seconds)
{
    selectIfLessEqual (seconds, seconds, splat (ReverbEngine::kShortestDecaySeconds),
                       splat (ReverbEngine::kShortestDecaySeconds));
    return seconds;
}
} // namespace

void ReverbEngine::setDecay (Float4 seconds)
{
    const Float4 t = usableDecay (seconds);
    forEachComb ([t] (DampedComb& comb) { comb.setDecay (t); });
}

void ReverbEngine::glideDecay (int samples)
{
    const Float4 t = usableDecay (decayRamp.targetLanes);
    forEachComb ([t, samples] (DampedComb& comb) { comb.glideDecay (t, samples); });
}

void ReverbEngine::advanceDecayGlide()
{
    // The loop gains glide in a straight line, not the decay time: a time glided from near 0 to seconds puts the
    // whole rise of the gain (0 to nearly 1) into its first few samples, which clicks as the loops' sound switches
    // on or off at once; a straight gain fades it in or out over the glide.
    if (decayRamp.remaining == decayRamp.length)
        glideDecay (decayRamp.length);
    decayRamp.next();
    if (decayRamp.isMoving())
        forEachComb ([] (DampedComb& comb) { comb.stepDecay(); });
    else
        setDecay (decayRamp.targetLanes);
}

void ReverbEngine::setDamping (Float4 hz)
{
    forEachComb ([hz] (DampedComb& comb) { comb.setDamping (hz); });
}

void ReverbEngine::updateEarlyGains (Float4 spread)
{
    // Spread tilts the left reflections against the right: alternate reflections are cut and boosted by a few dB,
    // plus (1 - spread) dB overall. The right side keeps the table gains.
    const ReverbTypeTable& table = typeTables[static_cast<std::size_t> (activeType)];
    const auto n = static_cast<std::size_t> (table.earlyCount / 2);
    for (std::size_t i = 0; i < n; ++i)
        earlyLeft.tapGains[i] =
            table.earlyGains[n + i] * dbToGain4 (table.earlySpreadDb[n + i] * spread + (one() - spread));
}

void ReverbEngine::setModulationRate (Float4 hz)
{
    modulatedLeft.lfo.increment = (hz + kLeftRateOffsetsHz) * modulatedLeft.lfo.tableSize / modulatedLeft.sampleRate;
    modulatedRight.lfo.increment =
        (hz + kRightRateOffsetsHz) * modulatedRight.lfo.tableSize / modulatedRight.sampleRate;
}

void ReverbEngine::setModulationDepth (Float4 amount)
{
    const Float4 fullDepth = sampleRateLanes * splat (ModulatedComb::kFullDepthSeconds);
    modulatedLeft.depth = amount * fullDepth + kLeftDepthOffsets;
    modulatedRight.depth = amount * fullDepth + kRightDepthOffsets;
}

void ReverbEngine::recomputeAll()
{
    preDelay.startCrossfade (preDelaySamples (preDelayRamp.target));
    setDecay (decayRamp.next());
    if (decayRamp.isMoving())
        glideDecay (decayRamp.remaining);
    setDamping (dampingRamp.next());
    setModulationRate (modRateRamp.next());
    setModulationDepth (modDepthRamp.next());
}

void ReverbEngine::restartModulation()
{
    for (auto* comb : { &modulatedLeft, &modulatedRight })
    {
        comb->lfo.phase = zero();
        comb->lfo.frac = zero();
    }
}

void ReverbEngine::settlePreDelay()
{
    preDelayRamp.jumpToTarget();
    preDelay.fadeRemaining = 0;
    if (sampleRate > 0.0f)
        preDelay.setTime (preDelaySamples (preDelayRamp.target));
}

void ReverbEngine::settleGlides()
{
    if (sampleRate <= 0.0f)
        return;
    sanitiseInputs();
    // Settled first, so that no crossfade holds the changes back.
    preEq.settle();
    postEq.settle();
    applyBlockStartChanges();
    applyEqValues();
    preEq.settle();
    postEq.settle();
    for (LinearRamp* ramp : allRamps())
        ramp->jumpToTarget();
    setDecay (decayRamp.next());
    setDamping (dampingRamp.next());
    setModulationRate (modRateRamp.next());
    setModulationDepth (modDepthRamp.next());
    updateEarlyGains (spreadRamp.next());
    settlePreDelay();
    rememberRamps();
}

} // namespace halvane
