// The audio road: preparation, the per-block parameter update and the block rendering.
#include "ReverbAudioProcessor.h"

#include "ParameterTable.h"
#include "ParameterText.h"

#include <EngineConstants.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace
{
// The detector hears the stereo input summed at this weight (the float nearest 0.707, not 1/sqrt 2).
constexpr float detectorWeight = static_cast<float> (halvane::kSqrtHalfTuned);

/** Which parameters feed which engine inputs of one EQ band. */
struct EqBandRoute
{
    using Engine = halvane::ReverbEngine;

    int frequency, q, gainDb, type, bypass; // parameter indices
    halvane::AppliedSetting<float> Engine::*frequencyInput;
    halvane::AppliedSetting<float> Engine::*qInput;
    halvane::AppliedSetting<float> Engine::*gainDbInput;
    halvane::AppliedSetting<int> Engine::*typeInput;
    bool Engine::*bypassInput;
};

constexpr std::array<EqBandRoute, 2> eqBandRoutes{ {
    { ParameterIndex::preEqFreq, ParameterIndex::preEqQ, ParameterIndex::preEqGain, ParameterIndex::preEqType,
      ParameterIndex::preEqBypass, &EqBandRoute::Engine::preEqFrequency, &EqBandRoute::Engine::preEqQ,
      &EqBandRoute::Engine::preEqGainDb, &EqBandRoute::Engine::preEqType, &EqBandRoute::Engine::preEqBypass },
    { ParameterIndex::postEqFreq, ParameterIndex::postEqQ, ParameterIndex::postEqGain, ParameterIndex::postEqType,
      ParameterIndex::postEqBypass, &EqBandRoute::Engine::postEqFrequency, &EqBandRoute::Engine::postEqQ,
      &EqBandRoute::Engine::postEqGainDb, &EqBandRoute::Engine::postEqType, &EqBandRoute::Engine::postEqBypass },
} };

// Samples whose detector levels are worked out together, on the stack.
constexpr int detectorStretch = 64;

/** The glide's next count values. */
void takeGlide (halvane::LinearRamp& glide, float* values, int count) noexcept
{
    int i = 0;
    for (; i < count && glide.isMoving(); ++i)
        values[i] = glide.nextScalar();
    std::fill (values + i, values + count, glide.target);
}

/** Scales count wet frames of Stride samples each by the ducker's gains (one per frame) as the ducking amount
    stands: all of each gain with ducking on, none off, a glide's share in between. */
template <int Stride>
void duckWet (halvane::LinearRamp& amount, float* wet, const float* gains, int count, bool duckingOn) noexcept
{
    if (!amount.isMoving())
    {
        if (duckingOn)
            for (int i = 0; i < count * Stride; ++i)
                wet[i] *= gains[i / Stride];
        return;
    }
    std::array<float, detectorStretch> amounts;
    takeGlide (amount, amounts.data(), count);
    for (int i = 0; i < count * Stride; ++i)
        wet[i] *= 1.0f + amounts[(size_t) (i / Stride)] * (gains[i / Stride] - 1.0f);
}

/** The dry and wet gains of each sample of a stretch. */
struct MixGains
{
    std::array<float, detectorStretch> dry, wet;
};

/** Writes count samples of the mix to out (which may be dry or wet): the wet signal, its samples stride floats
    apart, and the dry signal, each at its gain. */
void mix (float* out, const float* wet, int stride, const float* dry, const MixGains& gains, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        out[i] = wet[i * stride] * gains.wet[(size_t) i] + dry[i] * gains.dry[(size_t) i];
}

/** True when all count samples are zero (either sign). */
bool isSilence (const float* samples, int count) noexcept
{
    int nonZero = 0;
    for (int i = 0; i < count; ++i)
        nonZero += samples[i] != 0.0f ? 1 : 0;
    return nonZero == 0;
}

/** A parameter's 0..1 value as the audio road uses it: a host or a broken automation lane may send a value that is
    not finite, and it must never reach the glides. */
float normalisedOrDefault (int index, float value) noexcept
{
    if (!std::isfinite (value))
        return ParameterTable[(size_t) index].getNormalisedDefault();
    return juce::jlimit (0.0f, 1.0f, value);
}
} // namespace

void ReverbAudioProcessor::allocateScratch (int capacity)
{
    scratchCapacity = capacity;
    interleavedInput = std::make_unique<float[]> ((size_t) capacity);
    interleavedOutput = std::make_unique<float[]> ((size_t) capacity);
}

void ReverbAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    const auto fs = (float) sampleRate;
    if (std::isfinite (fs) && fs >= halvane::ReverbEngine::kMinimumSampleRate)
        preparedRate.store (fs, std::memory_order_relaxed);
    // The settings as they stand now (a restored session's) build the network, not the ones the glides last held.
    updateParameters();
    reverbEngine.prepare (fs);

    // A host may hand over a rate the ducker cannot use; it then keeps the one it had.
    if (std::isfinite (fs) && fs > 0.0f)
        ducker.prepare (fs);

    // The buffers grow with the host's block size and never shrink.
    if (maximumExpectedSamplesPerBlock > 0 && 2 * (juce::int64) maximumExpectedSamplesPerBlock > scratchCapacity)
        allocateScratch (2 * maximumExpectedSamplesPerBlock + 1024);

    if (std::exchange (startCleanAtNextPrepare, false))
        reset();
    else
        startAtCurrentSettings();
}

void ReverbAudioProcessor::startAtCurrentSettings()
{
    // The first block after a prepare or a reset renders the current settings exactly: no glide from what the
    // processor last rendered (before a session or preset was restored) and no pre-delay crossfade.
    updateParameters();
    for (auto* ramp :
         { &dryRamp, &wetRamp, &duckerThresholdRamp, &duckerAttackRamp, &duckerReleaseRamp, &duckingAmountRamp })
        ramp->jumpToTarget();
    reverbEngine.settleGlides();

    ducker.setThreshold (duckerThresholdRamp.target);
    ducker.setAttack (duckerAttackRamp.target);
    ducker.setRelease (duckerReleaseRamp.target);
}

void ReverbAudioProcessor::releaseResources()
{
    // A VST 2.x host switches the plug-in off and on around every stop and offline render, its only way to reset,
    // and JUCE's wrapper turns that into this call and a prepare: the next stream then starts from silence, as after
    // reset. A prepare without a release before it (a new block size mid-stream) keeps the sound.
    startCleanAtNextPrepare = true;
}

float ReverbAudioProcessor::getDuckerGain() const noexcept
{
    if (parameterList[ParameterIndex::duckerOnOff]->getValue() < 0.5f)
        return 1.0f;
    if (parameterList[ParameterIndex::bypass]->getValue() > 0.5f)
        return 1.0f;
    return duckerGain.load (std::memory_order_relaxed);
}

float ReverbAudioProcessor::readNormalised (int index) const noexcept
{
    return normalisedOrDefault (index, parameterList[(size_t) index]->getValue());
}

float ReverbAudioProcessor::readReal (int index) const noexcept
{
    return ParameterTable[(size_t) index].denormalise (readNormalised (index));
}

bool ReverbAudioProcessor::takeHostValues() noexcept
{
    std::array<float, numParameters> values;
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = parameterList[i]->getValue();

    // Compared as bits, so a NaN left standing is no change either. The same values give the same inputs, and
    // the engine and the glides keep the inputs they were last handed.
    if (hostValuesApplied && std::memcmp (values.data(), hostValues.data(), sizeof (values)) == 0)
        return false;

    hostValues = values;
    hostValuesApplied = true;
    return true;
}

void ReverbAudioProcessor::updateParameters()
{
    takeHostValues();
    applyHostValues();
}

void ReverbAudioProcessor::applyHostValues() noexcept
{
    using namespace ParameterIndex;
    auto& engine = reverbEngine;

    const auto normalised = [this] (int index) { return normalisedOrDefault (index, hostValues[(size_t) index]); };
    const auto real = [&] (int index) { return ParameterTable[(size_t) index].denormalise (normalised (index)); };
    // Switches and types select what their texts name (nearest EQ type, truncated reverb type).
    const auto entry = [&] (int index) { return selectedEntry (index, normalised (index)); };

    for (const auto& band : eqBandRoutes)
    {
        (engine.*band.frequencyInput).value = real (band.frequency);
        (engine.*band.qInput).value = real (band.q);
        (engine.*band.gainDbInput).value = real (band.gainDb);
        (engine.*band.typeInput).value = entry (band.type);
        engine.*band.bypassInput = entry (band.bypass) == 1;
    }

    engine.preDelayRamp.setTarget (real (preDelay));
    engine.decayRamp.setTarget (real (decay));
    engine.diffusionRamp.setTarget (normalised (diffusion));
    engine.spreadRamp.setTarget (normalised (spread));
    engine.dampingRamp.setTarget (real (damping));
    engine.modRateRamp.setTarget (real (modRate));
    engine.modDepthRamp.setTarget (normalised (modDepth));

    engine.mixRamp.setTarget (normalised (erLrMix));
    engine.reverbType.value = entry (reverbType); // only exactly 1.0 selects the third type

    duckerThresholdRamp.setTarget (real (duckerThreshold));
    duckerAttackRamp.setTarget (real (duckerAttack) * 0.001f);
    duckerReleaseRamp.setTarget (real (duckerRelease) * 0.001f);
    duckerSwitchedOn = entry (duckerOnOff) == 1;
    duckingAmountRamp.setTarget (duckerSwitchedOn ? 1.0f : 0.0f);

    if (entry (bypass) == 1)
    {
        dryRamp.setTarget (1.0f);
        wetRamp.setTarget (0.0f);
    }
    else
    {
        dryRamp.setTarget (normalised (dry));
        wetRamp.setTarget (normalised (wet));
    }
}

float ReverbAudioProcessor::duckWetGain (float levelDb, bool duckingOn) noexcept
{
    // Glided settings reach the ducker only while they move; a settled ramp leaves what it last handed over.
    if (duckerThresholdRamp.isMoving())
        ducker.setThreshold (duckerThresholdRamp.nextScalar());
    if (duckerAttackRamp.isMoving())
        ducker.setAttack (duckerAttackRamp.nextScalar());
    if (duckerReleaseRamp.isMoving())
        ducker.setRelease (duckerReleaseRamp.nextScalar());

    // The envelope follows the input whether or not ducking is on, so switching it on mid-phrase acts at once;
    // the gain itself is only worked out when it is applied.
    if (!duckingOn)
    {
        ducker.track (levelDb);
        return 1.0f;
    }

    const auto gain = ducker.computeGain (levelDb);
    duckerGain.store (gain, std::memory_order_relaxed);
    return gain;
}

void ReverbAudioProcessor::runDetector (float* inputToGains, int count, bool duckingOn) noexcept
{
    const bool settingsStill =
        !duckerThresholdRamp.isMoving() && !duckerAttackRamp.isMoving() && !duckerReleaseRamp.isMoving();

    // Digital silence reaches a ducker at rest as levels of -infinity, below any threshold: it stays at rest and
    // its gain at 1, with no level worked out.
    if (settingsStill && ducker.getEnvelope() == 0.0f && isSilence (inputToGains, count))
    {
        if (duckingOn)
        {
            std::fill_n (inputToGains, count, 1.0f);
            duckerGain.store (1.0f, std::memory_order_relaxed);
        }
        return;
    }

    halvane::Ducker::levelsInDecibels (inputToGains, count);

    // With its settings still, the ducker takes the stretch in one call; with ducking off as well, the envelope only
    // follows the input.
    if (settingsStill)
    {
        if (!duckingOn)
            ducker.trackAll (inputToGains, count);
        else
        {
            ducker.computeGains (inputToGains, count);
            duckerGain.store (inputToGains[count - 1], std::memory_order_relaxed);
        }
        return;
    }

    for (int i = 0; i < count; ++i)
        inputToGains[i] = duckWetGain (inputToGains[i], duckingOn);
}

void ReverbAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto ins = getTotalNumInputChannels();
    const auto outs = getTotalNumOutputChannels();
    const auto n = buffer.getNumSamples();
    const auto numChannels = std::max (ins, outs);

    for (auto channel = ins; channel < std::min (outs, buffer.getNumChannels()); ++channel)
        buffer.clear (channel, 0, n);

    // Only the accepted layouts (1 or 2 channels) are rendered; anything else leaves silence.
    if (numChannels < 1 || numChannels > 2 || buffer.getNumChannels() < numChannels)
    {
        buffer.clear();
        return;
    }

    if (takeHostValues())
        applyHostValues();

    if (ins == 1 && outs == 1)
    {
        processMonoBlock (buffer.getReadPointer (0), buffer.getWritePointer (0), n);
        return;
    }

    const bool duckingOn = duckerSwitchedOn;
    if (!duckingOn)
        duckerGain.store (1.0f, std::memory_order_relaxed);

    for (auto channel = 1; channel < outs && ins < outs; ++channel)
        buffer.copyFrom (channel, 0, buffer, 0, 0, n);

    // A block longer than the host announced is rendered in pieces that fit the scratch buffers.
    const auto piece = scratchCapacity / numChannels;
    for (int start = 0; start < n; start += piece)
        processStereoPiece (buffer, start, std::min (piece, n - start), duckingOn);
}

void ReverbAudioProcessor::processStereoPiece (juce::AudioBuffer<float>& buffer, int start, int numSamples,
                                               bool duckingOn)
{
    auto* dryFrames = interleavedInput.get();
    auto* wetFrames = interleavedOutput.get();
    auto* left = buffer.getWritePointer (0, start);
    auto* right = buffer.getWritePointer (1, start);

    for (int s = 0; s < numSamples; ++s)
    {
        dryFrames[2 * s] = left[s];
        dryFrames[2 * s + 1] = right[s];
    }

    // The engine writes every wet sample, or none when it refuses the block: then the wet signal is silence.
    if (!reverbEngine.process (dryFrames, wetFrames, numSamples, 2))
        std::fill_n (wetFrames, 2 * numSamples, 0.0f);

    // A stretch at a time: the detector (its levels four samples at once, and the ducker), then the mix over the
    // dry signal still in the buffer.
    std::array<float, detectorStretch> levels;
    MixGains gains;
    for (int stretchStart = 0; stretchStart < numSamples; stretchStart += detectorStretch)
    {
        const auto count = std::min (detectorStretch, numSamples - stretchStart);
        auto* l = left + stretchStart;
        auto* r = right + stretchStart;
        for (int i = 0; i < count; ++i)
            levels[(size_t) i] = (l[i] + r[i]) * detectorWeight;
        runDetector (levels.data(), count, duckerGainsHeard (duckingOn));

        auto* wetStretch = wetFrames + 2 * stretchStart;
        duckWet<2> (duckingAmountRamp, wetStretch, levels.data(), count, duckingOn);

        takeGlide (dryRamp, gains.dry.data(), count);
        takeGlide (wetRamp, gains.wet.data(), count);
        mix (l, wetStretch, 2, l, gains, count);
        mix (r, wetStretch + 1, 2, r, gains, count);
        visualBuffer.pushFrames (wetStretch, count);
    }
}

void ReverbAudioProcessor::processMonoBlock (const float* input, float* output, int numSamples)
{
    const bool duckingOn = duckerSwitchedOn;
    if (!duckingOn)
        duckerGain.store (1.0f, std::memory_order_relaxed);

    for (int start = 0; start < numSamples; start += scratchCapacity)
        processMonoPiece (input + start, output + start, std::min (scratchCapacity, numSamples - start), duckingOn);
}

void ReverbAudioProcessor::processMonoPiece (const float* input, float* output, int numSamples, bool duckingOn)
{
    auto* dryCopy = interleavedInput.get();
    std::copy (input, input + numSamples, dryCopy);

    // The engine writes every wet sample, or none when it refuses the block: then the wet signal is silence, not
    // whatever the buffer held (here the input itself).
    if (!reverbEngine.process (input, output, numSamples, 1))
        std::fill (output, output + numSamples, 0.0f);

    std::array<float, detectorStretch> levels;
    MixGains gains;
    for (int stretchStart = 0; stretchStart < numSamples; stretchStart += detectorStretch)
    {
        const auto count = std::min (detectorStretch, numSamples - stretchStart);
        std::copy (dryCopy + stretchStart, dryCopy + stretchStart + count, levels.begin());
        runDetector (levels.data(), count, duckerGainsHeard (duckingOn));

        auto* wet = output + stretchStart;
        duckWet<1> (duckingAmountRamp, wet, levels.data(), count, duckingOn);
        visualBuffer.pushMono (wet, count);

        takeGlide (dryRamp, gains.dry.data(), count);
        takeGlide (wetRamp, gains.wet.data(), count);
        mix (wet, wet, 1, dryCopy + stretchStart, gains, count);
    }
}

void ReverbAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // A bypassed insert passes its input on every output: a mono input feeding a stereo output is heard on both
    // sides, where the framework's default would leave the second one silent.
    const auto ins = getTotalNumInputChannels();
    const auto outs = std::min (getTotalNumOutputChannels(), buffer.getNumChannels());

    for (auto channel = std::max (ins, 1); channel < outs; ++channel)
    {
        if (ins > 0)
            buffer.copyFrom (channel, 0, buffer, 0, 0, buffer.getNumSamples());
        else
            buffer.clear (channel, 0, buffer.getNumSamples());
    }
}

void ReverbAudioProcessor::reset()
{
    // Hosts call this on stop, seek and before offline renders: start clean, so a render repeats bit for bit.
    reverbEngine.reset();
    reverbEngine.restartModulation();
    ducker.prepare (reverbEngine.getSampleRate() > 0.0f ? reverbEngine.getSampleRate() : 44100.0f);
    startAtCurrentSettings();
    visualBuffer.restartBlock();
}
