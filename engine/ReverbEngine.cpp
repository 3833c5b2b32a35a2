#include "ReverbEngine.h"

#include "ChannelFolds.h"
#include "DenormalGuard.h"
#include "EngineConstants.h"
#include "Float4Maths.h"

#include <algorithm>
#include <cmath>

namespace halvane
{

namespace
{
// Line lengths in seconds, for the lines whose delays the caller sets.
// The pre-delay line holds the longest pre-delay with 10 ms to spare.
constexpr float kPreDelaySeconds = 0.31f;
static_assert (kPreDelaySeconds * 1000.0f > PreDelay::kLongestMilliseconds);
constexpr float kEarlySeconds = 0.08f;

// Starting values of the glides the constructor does not take.
constexpr float kInitialModDepth = 0.25f;
constexpr float kInitialDiffusion = 1.0f;
constexpr float kInitialMix = 0.5f;

// EQ bands start flat: a 1000 Hz peak, Q 0.1, 0 dB.
constexpr float kInitialEqFrequencyHz = 1000.0f;
constexpr float kInitialEqQ = 0.1f;

constexpr float kMillisecondsPerSecond = 1000.0f;

// Ranges that keep the oscillator phase and the swept tap inside their tables and lines.
constexpr float kLowestModRateHz = 0.05f;
constexpr float kHighestModRateHz = 1.0f;

int lineSlots (float seconds, float rate)
{
    return static_cast<int> (std::ceil (seconds * rate));
}

/** Slots of a line that reads whole delays up to longestDelay samples and the sample before each. The lines whose
    delays come from the type tables are sized this way, to what they read: a longer line reads the same samples. */
int slotsToRead (float longestDelay)
{
    return static_cast<int> (longestDelay) + 2;
}

float longestLane (Float4 v)
{
    return std::max ({ lane (v, 0), lane (v, 1), lane (v, 2), lane (v, 3) });
}

/** True when every value is finite. */
bool allFinite (const float* data, std::size_t count)
{
    __m128 acc = _mm_setzero_ps();
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m128 x = _mm_loadu_ps (data + i);
        acc = _mm_add_ps (acc, _mm_sub_ps (x, x)); // 0 for finite values, NaN otherwise
    }
    float tail = 0.0f;
    for (; i < count; ++i)
        tail += data[i] - data[i];
    return allZero ({ acc }) && tail == 0.0f;
}
} // namespace

ReverbEngine::ReverbEngine (float preDelayMs, float decaySeconds, float dampingHz, float spread, float modRateHz)
    : preEqFrequency{ kInitialEqFrequencyHz, kInitialEqFrequencyHz }
    , preEqQ{ kInitialEqQ, kInitialEqQ }
    , preEqGainDb{ 0.0f, 0.0f }
    , postEqFrequency{ kInitialEqFrequencyHz, kInitialEqFrequencyHz }
    , postEqQ{ kInitialEqQ, kInitialEqQ }
    , postEqGainDb{ 0.0f, 0.0f }
    , preEqType{ Peak, Peak }
    , postEqType{ Peak, Peak }
    , reverbType{ 0, 0 }
{
    preDelayRamp.init (preDelayMs);
    decayRamp.init (decaySeconds);
    dampingRamp.init (dampingHz);
    spreadRamp.init (spread);
    modRateRamp.init (modRateHz);
    modDepthRamp.init (kInitialModDepth);
    diffusionRamp.init (kInitialDiffusion);
    mixRamp.init (kInitialMix);
    rememberRamps();
}

std::array<LinearRamp*, ReverbEngine::kRampCount> ReverbEngine::allRamps()
{
    return {
        &preDelayRamp, &decayRamp, &dampingRamp, &spreadRamp, &modRateRamp, &modDepthRamp, &diffusionRamp, &mixRamp
    };
}

void ReverbEngine::rememberRamps()
{
    const auto ramps = allRamps();
    for (std::size_t i = 0; i < ramps.size(); ++i)
        acceptedRamps[i] = *ramps[i];
}

const DampedComb& ReverbEngine::getComb (int side, int i) const
{
    return (side == 0 ? lateLeft : lateRight)[static_cast<std::size_t> (i)];
}

Float4 ReverbEngine::preDelaySamples (float ms) const
{
    return splat (ms / kMillisecondsPerSecond * sampleRate);
}

float ReverbEngine::longestCombDelay (std::size_t i) const
{
    float longest = 0.0f;
    for (const auto& table : typeTables)
    {
        const auto pairs = static_cast<std::size_t> (table.lateCount / 2);
        if (i < pairs)
            longest =
                std::max ({ longest, longestLane (table.lateDelays[i]), longestLane (table.lateDelays[pairs + i]) });
    }
    return longest;
}

bool ReverbEngine::allocateLines (float rate)
{
    float longestDiffuser = 0.0f, longestModulated = 0.0f;
    for (const auto& table : typeTables)
    {
        longestDiffuser = std::max (longestDiffuser, longestLane (table.diffuserDelays));
        longestModulated = std::max (longestModulated, longestLane (table.modulatedDelays));
    }
    // the swept tap reaches at most a full depth of whole samples behind the loop's own read
    const float fullSweep = std::trunc (rate * ModulatedComb::kFullDepthSeconds);

    bool ok = preDelay.setSize (lineSlots (kPreDelaySeconds, rate));
    if (ok)
        preDelay.setTime (preDelaySamples (preDelayRamp.target));
    ok = earlyLeft.setSize (lineSlots (kEarlySeconds, rate)) && ok;
    ok = earlyRight.setSize (lineSlots (kEarlySeconds, rate)) && ok;
    ok = inputDiffuser.setSize (slotsToRead (longestDiffuser)) && ok;
    for (std::size_t i = 0; i < kCombPairs; ++i)
        for (DampedComb* comb : { &lateLeft[i], &lateRight[i] })
        {
            ok = comb->setSize (slotsToRead (longestCombDelay (i))) && ok;
            comb->sampleRate = sampleRateLanes;
        }
    for (ModulatedComb* comb : { &modulatedLeft, &modulatedRight })
    {
        ok = comb->setSize (slotsToRead (longestModulated + fullSweep)) && ok;
        comb->sampleRate = sampleRateLanes;
    }
    ok = outputDiffuser.setSize (slotsToRead (longestLane (kOutputDiffuserSeconds * splat (rate)))) && ok;
    return ok;
}

std::size_t ReverbEngine::getLineBytes() const
{
    std::size_t bytes = preDelay.storageBytes() + earlyLeft.storageBytes() + earlyRight.storageBytes() +
                        inputDiffuser.storageBytes() + outputDiffuser.storageBytes() + modulatedLeft.storageBytes() +
                        modulatedRight.storageBytes();
    for (std::size_t i = 0; i < kCombPairs; ++i)
        bytes += lateLeft[i].storageBytes() + lateRight[i].storageBytes();
    return bytes;
}

void ReverbEngine::prepare (float newSampleRate)
{
    if (!std::isfinite (newSampleRate) || newSampleRate < kMinimumSampleRate || newSampleRate == sampleRate)
        return;
    sanitiseInputs();

    sampleRate = newSampleRate;
    sampleRateLanes = splat (newSampleRate);

    for (auto& table : typeTables)
        table.release();
    for (int type = kReverbTypeCount - 1; type >= 0; --type)
        typeTables[static_cast<std::size_t> (type)] = buildReverbTypeTable (type, sampleRate);

    if (!allocateLines (sampleRate))
    {
        // Without every line the network cannot run: stay unprepared, so blocks are refused rather than crash.
        sampleRate = 0.0f;
        return;
    }
    modDepthRamp.setLength (
        std::max (LinearRamp::kLength, static_cast<int> (std::lround (kModDepthGlideSeconds * sampleRate))));
    setModulationDepth (one());
    setModulationRate (modRateRamp.next());

    outputDiffuser.setDelay (kOutputDiffuserSeconds * sampleRateLanes);
    outputDiffuser.gain = kOutputDiffuserGains;

    preEq.setSampleRate (sampleRateLanes);
    postEq.setSampleRate (sampleRateLanes);
    typeFade.prepare (sampleRate);

    setReverbType (reverbType.value);
    recomputeAll();
    rememberRamps();
}

void ReverbEngine::sanitiseInputs()
{
    // The caller's values reach index arithmetic (table rows, delay positions, oscillator phases): a value that is
    // not finite, or a type out of range, would read outside the engine's storage.
    reverbType.value = std::clamp (reverbType.value, 0, kReverbTypeCount - 1);

    const auto ramps = allRamps();
    for (std::size_t i = 0; i < ramps.size(); ++i)
        if (!std::isfinite (ramps[i]->target))
            *ramps[i] = acceptedRamps[i];
    modRateRamp.setTarget (std::clamp (modRateRamp.target, kLowestModRateHz, kHighestModRateHz));
    modDepthRamp.setTarget (std::clamp (modDepthRamp.target, 0.0f, 1.0f));

    for (auto* setting : { &preEqFrequency, &preEqQ, &preEqGainDb, &postEqFrequency, &postEqQ, &postEqGainDb })
        if (!std::isfinite (setting->value))
            setting->value = setting->applied;
}

void ReverbEngine::applyReverbTypeValue()
{
    reverbType.applied = reverbType.value;
    setReverbType (reverbType.value);
}

void ReverbEngine::applyBlockStartChanges()
{
    // Clearing the network cuts its tail to zero: while it sounds, the new type waits for the wet output to fade out.
    if (reverbType.value != reverbType.applied && !typeFade.isRunning())
    {
        if (networkCleared)
            applyReverbTypeValue();
        else
            typeFade.start();
    }
    if (preDelayRamp.isMoving() && preDelay.fadeRemaining <= 0)
    {
        preDelayRamp.jumpToTarget();
        preDelay.startCrossfade (preDelaySamples (preDelayRamp.target));
    }
}

namespace
{
// Jumps of an EQ setting in one block beyond which the band crossfades to the new filter instead of gliding its
// coefficients: a biquad swept further within a 256-sample glide rings audibly (over a steady tone, gain glided from
// -16 to +16 dB adds 10 dB above 4 kHz, frequency from 20 Hz to 20 kHz 29 dB), while a glide just inside these adds
// at most 3.5 dB and the crossfade under 1 dB. Smaller moves (automation, a knob turned by hand) glide as before.
constexpr float kLargestGlidedFrequencyRatio = 2.0f; // an octave
constexpr float kLargestGlidedQRatio = 2.0f;
constexpr float kLargestGlidedGainDb = 6.0f;

bool jumpsTooFarToGlide (const AppliedSetting<float>& frequency, const AppliedSetting<float>& q,
                         const AppliedSetting<float>& gainDb)
{
    const auto ratio = [] (const AppliedSetting<float>& s)
    { return std::max (s.value / s.applied, s.applied / s.value); };
    return ratio (frequency) > kLargestGlidedFrequencyRatio || ratio (q) > kLargestGlidedQRatio ||
           std::abs (gainDb.value - gainDb.applied) > kLargestGlidedGainDb;
}
} // namespace

void ReverbEngine::applyEqChanges (SimdBiquad& band, EqBandInputs inputs)
{
    // A change that crossfades waits until the crossfade before it has ended.
    if (band.isCrossfading())
        return;
    if (inputs.type.value != inputs.type.applied)
    {
        inputs.type.applied = inputs.type.value;
        band.setType (inputs.type.value);
    }
    if (inputs.bypass != band.isBypassed())
        band.setBypassed (inputs.bypass);

    // != also fires for NaN, which sanitiseInputs has already replaced
    const bool frequencyMoves = inputs.frequency.value != inputs.frequency.applied;
    const bool qMoves = inputs.q.value != inputs.q.applied;
    const bool gainMoves = inputs.gainDb.value != inputs.gainDb.applied;
    if (!frequencyMoves && !qMoves && !gainMoves)
        return;
    // Values that come with a new type or bypass, or leap, land on the new filter at once while the old one fades.
    if ((band.isCrossfading() || jumpsTooFarToGlide (inputs.frequency, inputs.q, inputs.gainDb)) &&
        band.jumpTo (splat (inputs.frequency.value), splat (inputs.q.value), dbToGain4 (splat (inputs.gainDb.value))))
    {
        inputs.frequency.applied = inputs.frequency.value;
        inputs.q.applied = inputs.q.value;
        inputs.gainDb.applied = inputs.gainDb.value;
        return;
    }
    const auto apply = [] (bool moves, AppliedSetting<float>& setting, auto&& hand)
    {
        if (moves)
        {
            setting.applied = setting.value;
            hand (setting.value);
        }
    };
    apply (frequencyMoves, inputs.frequency, [&band] (float v) { band.setFrequency (splat (v)); });
    apply (qMoves, inputs.q, [&band] (float v) { band.setQ (splat (v)); });
    apply (gainMoves, inputs.gainDb, [&band] (float v) { band.setGain (dbToGain4 (splat (v))); });
}

void ReverbEngine::applyEqValues()
{
    applyEqChanges (preEq, { preEqFrequency, preEqQ, preEqGainDb, preEqType, preEqBypass });
    applyEqChanges (postEq, { postEqFrequency, postEqQ, postEqGainDb, postEqType, postEqBypass });
}

void ReverbEngine::advanceCoefficientRamps()
{
    if (decayRamp.isMoving())
        advanceDecayGlide();
    if (dampingRamp.isMoving())
        setDamping (dampingRamp.next());
    if (modRateRamp.isMoving())
        setModulationRate (modRateRamp.next());
    if (modDepthRamp.isMoving())
        setModulationDepth (modDepthRamp.next());
}

LateSide ReverbEngine::lateSide (int side)
{
    auto& combs = side == 0 ? lateLeft : lateRight;
    return { combs.data(), latePairCount, side == 0 ? modulatedLeft : modulatedRight };
}

void ReverbEngine::setSimdPath (SimdPath path)
{
    simdPath = path == SimdPath::avx ? widestSimdPath() : SimdPath::sse2;
}

bool ReverbEngine::coefficientRampsMoving() const
{
    return decayRamp.isMoving() || dampingRamp.isMoving() || modRateRamp.isMoving() || modDepthRamp.isMoving();
}

void ReverbEngine::renderStereo (const float* in, float* out, int numSamples, int numChannels)
{
    for (int start = 0; start < numSamples; start += kStretch)
    {
        applyEqValues();
        const int count = std::min (kStretch, numSamples - start);
        const auto offset = static_cast<std::size_t> (start) * static_cast<std::size_t> (numChannels);
        renderStereoStretch (in + offset, out + offset, count, numChannels);
    }
}

void ReverbEngine::renderStereoStretch (const float* in, float* out, int count, int numChannels)
{
    // While a decay, damping or modulation glide runs the combs' coefficients change every sample, so the combs run
    // sample by sample with the rest; otherwise they run over the whole stretch after the front of the network.
    const bool combsByStretch = !coefficientRampsMoving();
    // Likewise the early reflections, whose gains follow a spread glide: with neither moving, the reflections run
    // over the whole stretch after the pre-delay and the pre-EQ, and the input diffuser after them.
    const bool earlyByStretch = combsByStretch && !spreadRamp.isMoving();

    readIntoPreDelay (in, count, numChannels);
    runFront (count, combsByStretch, earlyByStretch);
    if (earlyByStretch)
        runEarlyReflections (count);
    if (combsByStretch)
        runLateNetworks (lateSide (0), lateSide (1), stretch.in.data(), stretch.late.data(),
                         static_cast<std::size_t> (count), signedLateGain, simdPath);
    runBack (count);
    if (numChannels == 2)
        mixStereo (out, count);
    else
        mixChannels (out, count, numChannels);
}

void ReverbEngine::readIntoPreDelay (const float* in, int count, int numChannels)
{
    // The pre-delay's input and output wait in earlyL, which each sample's reflections replace later. The whole
    // input is read before any output is written, so in and out may be one buffer.
    const auto channels = static_cast<std::size_t> (numChannels);
    std::array<Float4, kMaxFoldChannels> frame;
    Float4* const delayed = stretch.earlyL.data();
    for (std::size_t j = 0; j < static_cast<std::size_t> (count); ++j)
    {
        const float* inFrame = in + j * channels;
        Float4Pair dry;
        // two channels fold to and from themselves
        if (numChannels == 2)
            dry = { splat (inFrame[0]), splat (inFrame[1]) };
        else
        {
            for (std::size_t c = 0; c < channels; ++c)
                frame[c] = splat (inFrame[c]);
            dry = foldDown (frame.data(), numChannels);
        }
        delayed[j] = packPairs (dry.left, dry.right);
    }
    if (typeFade.isFadingIn())
        typeFade.applyFadeIn (delayed, count);
    preDelay.tickRun (delayed, delayed, count);
    preEq.processRun (delayed, count);
}

inline void ReverbEngine::feedCombs (DiffuserRun& diffuser, std::size_t j, Float4Pair early)
{
    Stretch& st = stretch;
    const Float4 d = diffusionRamp.next();
    const Float4Pair diffused = diffuser.tickStereo (st.earlyL[j], st.earlyR[j]);
    st.in[j] = { early.left * (one() - d) + diffused.left * d, early.right * (one() - d) + diffused.right * d };
}

void ReverbEngine::runFront (int count, bool combsByStretch, bool earlyByStretch)
{
    Stretch& st = stretch;
    const Float4* const delayed = st.earlyL.data();
    for (std::size_t j = 0; j < static_cast<std::size_t> (count); ++j)
    {
        const bool spreadWasMoving = spreadRamp.isMoving();
        st.spread[j] = spreadRamp.next();
        if (spreadWasMoving)
            updateEarlyGains (st.spread[j]);
        if (!combsByStretch)
            advanceCoefficientRamps();

        const Float4Pair e = splitPairs (delayed[j]);
        if (earlyByStretch)
        {
            st.earlyInL[j] = lane0 (e.left);
            st.earlyInR[j] = lane0 (e.right);
            continue;
        }
        st.earlyL[j] = earlyLeft.tick (e.left);
        st.earlyR[j] = earlyRight.tick (e.right);
        DiffuserRun diffuser (inputDiffuser);
        feedCombs (diffuser, j, e);
        if (!combsByStretch)
            st.late[j] = { tickLateNetwork (lateSide (0), st.in[j].left, signedLateGain),
                           tickLateNetwork (lateSide (1), st.in[j].right, signedLateGain) };
    }
}

void ReverbEngine::runEarlyReflections (int count)
{
    Stretch& st = stretch;
    earlyLeft.tickRun (st.earlyInL.data(), st.earlyL.data(), count, simdPath);
    earlyRight.tickRun (st.earlyInR.data(), st.earlyR.data(), count, simdPath);
    DiffuserRun diffuser (inputDiffuser);
    for (std::size_t j = 0; j < static_cast<std::size_t> (count); ++j)
        feedCombs (diffuser, j, { splat (st.earlyInL[j]), splat (st.earlyInR[j]) });
}

void ReverbEngine::runBack (int count)
{
    // The output diffuser's left and right output, packed and through the post-EQ, wait in late[j].left. The two
    // share one loop: each is a chain from one sample to the next, and side by side they overlap.
    Stretch& st = stretch;
    DiffuserRun diffuser (outputDiffuser);
    postEq.processEach (
        count,
        [&diffuser, &st] (int j)
        {
            const auto i = static_cast<std::size_t> (j);
            const Float4Pair o = diffuser.tickStereo (st.late[i].left, st.late[i].right);
            return packPairs (o.left, o.right);
        },
        [&st] (int j, Float4 y) { st.late[static_cast<std::size_t> (j)].left = y; });
}

void ReverbEngine::mixChannels (float* out, int count, int numChannels)
{
    const Stretch& st = stretch;
    const auto channels = static_cast<std::size_t> (numChannels);
    std::array<Float4, kMaxFoldChannels> frame;
    for (std::size_t j = 0; j < static_cast<std::size_t> (count); ++j)
    {
        const Float4Pair o = splitPairs (st.late[j].left);

        const Float4 s = st.spread[j], m = mixRamp.next();
        const Float4 wetL = kWetGain * (st.earlyL[j] * kVec0707 * (one() - m) + o.left * m);
        const Float4 wetR = kWetGain * (st.earlyR[j] * kVec0707 * (one() - m) + o.right * m);
        // Spread is the width: at 0 every channel carries the mid signal, at 1 the full fold-out.
        const Float4 mid = (wetR + wetL) * kVec0707 * (one() - s);
        float* outFrame = out + j * channels;
        foldOut (wetL, wetR, numChannels, frame.data());
        for (std::size_t c = 0; c < channels; ++c)
            outFrame[c] = lane0 (frame[c] * s + mid);
    }
}

void ReverbEngine::mixStereo (float* out, int count)
{
    // As mixChannels, with left and right side by side in lanes 0 and 1 (and again in 2 and 3): the same
    // operations on each, the mid's sum taken as wetL + wetR, which is wetR + wetL exactly.
    const Stretch& st = stretch;
    for (std::size_t j = 0; j < static_cast<std::size_t> (count); ++j)
    {
        const Float4 early = { _mm_unpacklo_ps (st.earlyL[j].v, st.earlyR[j].v) };
        const Float4 late = { _mm_shuffle_ps (st.late[j].left.v, st.late[j].left.v, _MM_SHUFFLE (2, 0, 2, 0)) };
        const Float4 s = st.spread[j], m = mixRamp.next();
        const Float4 wet = kWetGain * (early * kVec0707 * (one() - m) + late * m);
        const Float4 swapped = { _mm_shuffle_ps (wet.v, wet.v, _MM_SHUFFLE (2, 3, 0, 1)) };
        const Float4 mid = (swapped + wet) * kVec0707 * (one() - s);
        _mm_storel_pi (reinterpret_cast<__m64*> (out + 2 * j), (wet * s + mid).v);
    }
}

void ReverbEngine::renderMono (const float* in, float* out, int numSamples)
{
    updateEarlyGains (zero());
    for (std::size_t n = 0; n < static_cast<std::size_t> (numSamples); ++n)
    {
        if (n % kStretch == 0)
            applyEqValues();
        const Float4 m = mixRamp.next();
        const Float4 d = diffusionRamp.next();
        advanceCoefficientRamps();

        Float4 x = splat (in[n]);
        if (typeFade.isFadingIn())
            typeFade.applyFadeIn (&x, 1);
        const Float4 y = preEq.processSample (preDelay.tick (x));
        const Float4 er = earlyLeft.tick (y);
        const Float4 dif = inputDiffuser.tickSerial (er);
        const Float4 late = tickLateNetwork (lateSide (0), y * (one() - d) + dif * d, signedLateGain);
        const Float4 z = postEq.processSample (outputDiffuser.tickSerial (late));
        out[n] = lane0 ((one() - m) * er + z * m);
    }
}

bool ReverbEngine::silenceIfNotFinite (float* out, std::size_t count)
{
    if (allFinite (out, count))
        return false;
    // One bad input sample must not leave infinities circulating in the loops for good.
    reset();
    std::fill (out, out + count, 0.0f);
    return true;
}

void ReverbEngine::renderPart (const float* in, float* out, int numSamples, int numChannels)
{
    if (numSamples <= 0)
        return;
    if (numChannels == 1)
        renderMono (in, out, numSamples);
    else
        renderStereo (in, out, numSamples, numChannels);
    networkCleared = false;
}

void ReverbEngine::renderThroughTypeChange (const float* in, float* out, int numSamples, int numChannels)
{
    int faded = 0;
    if (typeFade.isRunning())
    {
        // The old type renders until the fade ends, wherever that falls in the block; the type the caller asks for
        // by then (a change during the fade included) is loaded, and the rest of the block starts from silence.
        faded = std::min (std::max (numSamples, 0), typeFade.samplesLeft());
        renderPart (in, out, faded, numChannels);
        typeFade.apply (out, faded, numChannels);
        if (!typeFade.isRunning())
        {
            applyReverbTypeValue();
            typeFade.startFadeIn();
        }
    }
    const auto offset = static_cast<std::size_t> (faded) * static_cast<std::size_t> (numChannels);
    renderPart (in + offset, out + offset, numSamples - faded, numChannels);
}

bool ReverbEngine::process (const float* in, float* out, int numSamples, int numChannels)
{
    if (!isSupportedChannelCount (numChannels) || sampleRate <= 0.0f ||
        (numSamples > 0 && (in == nullptr || out == nullptr)))
        return false;
    DenormalGuard denormalGuard;
    sanitiseInputs();
    applyBlockStartChanges();
    renderThroughTypeChange (in, out, numSamples, numChannels);
    silenceIfNotFinite (out,
                        static_cast<std::size_t> (std::max (numSamples, 0)) * static_cast<std::size_t> (numChannels));
    rememberRamps();
    return true;
}

void ReverbEngine::reset()
{
    if (sampleRate <= 0.0f)
        return;
    typeFade.cancel();
    networkCleared = true;
    preDelay.clear();
    earlyLeft.clear();
    earlyRight.clear();
    inputDiffuser.clear();
    outputDiffuser.clear();
    forEachComb ([] (DampedComb& comb) { comb.clear(); });
    preEq.reset();
    postEq.reset();
}

} // namespace halvane
