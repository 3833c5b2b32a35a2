#pragma once

#include "AllpassDiffuser.h"
#include "EarlyReflections.h"
#include "LateNetwork.h"
#include "LinearRamp.h"
#include "PreDelay.h"
#include "ReverbTypeTable.h"
#include "SimdBiquad.h"
#include "SimdPath.h"
#include "TypeChangeFade.h"

#include <array>

namespace halvane
{

/** A setting handed to the engine once per block: value is written by the caller, applied is the copy the engine
    last acted on; the engine acts only when the two differ. */
template <typename T>
struct AppliedSetting
{
    T value;
    T applied;
};

/** The four-lane stereo reverb: fold-down, crossfading pre-delay, pre-EQ, early reflections, input diffuser,
    late network of damped and modulated combs, output diffuser, post-EQ, early/late mix, fold-out and width.
    Turns interleaved blocks of 1, 2, 4, 5, 6 or 8 channels into the wet signal in the same layout.
    Everything runs on the caller's (audio) thread; only the constructor and prepare allocate. */
class ReverbEngine
{
public:
    /** Comb pairs of the late network at most. */
    static constexpr int kCombPairs = 5;

    /** Starting settings: pre-delay (ms), decay (s), damping (Hz), spread (0..1), modulation rate (Hz). */
    ReverbEngine (float preDelayMs, float decaySeconds, float dampingHz, float spread, float modRateHz);

    ReverbEngine (const ReverbEngine&) = delete;
    ReverbEngine& operator= (const ReverbEngine&) = delete;

    /** Sizes every line and builds the type tables for sampleRate (Hz); the same rate again changes nothing. A rate
        that is not finite or below kMinimumSampleRate is ignored. */
    void prepare (float sampleRate);

    /** Renders numSamples interleaved frames of numChannels (1, 2, 4, 5, 6 or 8) from in to out (may be the same
        buffer), after applying the block-start changes. False, with out untouched, when the channel count is not
        supported, a buffer is missing or the engine is not prepared. */
    bool process (const float* in, float* out, int numSamples, int numChannels);

    /** Clears every line, filter state and EQ state; settings, glides, oscillators and coefficients stay. */
    void reset();

    /** Loads reverb type 0, 1 or 2 into the network and clears the sound at once (process fades the wet output out
        first when the type changes while sound runs). */
    void setReverbType (int type);
    /** Decay time (s per 60 dB) of every comb. */
    void setDecay (Float4 seconds);
    /** Starts every comb's loop gain on a straight glide to the decay ramp's target over samples. */
    void glideDecay (int samples);
    /** Damping frequency (Hz) of every comb. */
    void setDamping (Float4 hz);
    /** Left early-reflection gains for a spread of 0..1. */
    void updateEarlyGains (Float4 spread);
    /** Modulation rate (Hz) of both modulated combs, each lane slightly detuned. */
    void setModulationRate (Float4 hz);
    /** Modulation depth (0..1, 1 = 15 ms) of both modulated combs. */
    void setModulationDepth (Float4 amount);
    /** Applies the pre-delay target and the decay, damping and modulation glides at once. */
    void recomputeAll();
    /** Puts both modulation oscillators back to phase 0 (a host's reset, so a render repeats). */
    void restartModulation();
    /** Ends any pre-delay change on its target at once: the target tap alone, at full gain. */
    void settlePreDelay();
    /** Applies the caller's inputs at once, as if every glide, the EQ glides and any pre-delay change had ended on
        their targets; the sound in the lines stays (a new reverb type clears it, as at a block start). */
    void settleGlides();

    /** Lowest rate prepare accepts, Hz. */
    static constexpr float kMinimumSampleRate = 1000.0f;
    /** Length of a modulation depth glide, s. The swept taps of the modulated combs sit up to 15 ms behind their
        loops' reads in proportion to the depth, so a depth glide as short as the others' sweeps a tap across hundreds
        of samples in a few milliseconds, a pitch glitch that over a steady tone adds 24 to 28 dB above 4 kHz. Over
        0.1 s a tap moves at most a sixth of a sample per sample and the jump adds under 2 dB (0.05 s: 5 dB). */
    static constexpr float kModDepthGlideSeconds = 0.1f;
    /** Shortest decay time the combs take, s; a shorter one (or 0) is read as this. */
    static constexpr float kShortestDecaySeconds = 0.001f;

    // Inputs written by the caller before each block, on the audio thread.
    /** Pre-delay, ms (0..PreDelay::kLongestMilliseconds); acts as a change flag: a new target crossfades. */
    LinearRamp preDelayRamp;
    /** Decay, seconds. */
    LinearRamp decayRamp;
    /** Damping, Hz. */
    LinearRamp dampingRamp;
    /** Spread, 0..1: width and early-reflection balance. */
    LinearRamp spreadRamp;
    /** Modulation rate, Hz (0.05..1). */
    LinearRamp modRateRamp;
    /** Modulation depth, 0..1. */
    LinearRamp modDepthRamp;
    /** Diffusion, 0..1. */
    LinearRamp diffusionRamp;
    /** Early/late mix, 0..1 (1 = late only). */
    LinearRamp mixRamp;
    /** Pre-EQ frequency (Hz), Q and gain (dB). */
    AppliedSetting<float> preEqFrequency, preEqQ, preEqGainDb;
    /** Post-EQ frequency (Hz), Q and gain (dB). */
    AppliedSetting<float> postEqFrequency, postEqQ, postEqGainDb;
    /** EqBandType of each band, 0..4. */
    AppliedSetting<int> preEqType, postEqType;
    /** Reverb type, 0..2. */
    AppliedSetting<int> reverbType;
    /** EQ band switched to flat. */
    bool preEqBypass = false, postEqBypass = false;

    /** Current rate, Hz; 0 until prepared. */
    float getSampleRate() const { return sampleRate; }
    /** The table of a type at the current rate. */
    const ReverbTypeTable& getTypeTable (int type) const { return typeTables[static_cast<std::size_t> (type)]; }
    /** Index of the table loaded into the network. */
    int getActiveType() const { return activeType; }
    /** Comb pairs in use. */
    int getLatePairCount() const { return latePairCount; }
    /** Output gain of the late network. */
    Float4 getLateGain() const { return lateGain; }
    /** Early-reflection reader of one side (0 left, 1 right). */
    const MultiTapDelay& getEarlyTaps (int side) const { return side == 0 ? earlyLeft : earlyRight; }
    /** Late comb i of one side (0 left, 1 right). */
    const DampedComb& getComb (int side, int i) const;
    /** Modulated comb of one side (0 left, 1 right). */
    const ModulatedComb& getModulatedComb (int side) const { return side == 0 ? modulatedLeft : modulatedRight; }
    /** The pre-delay. */
    const PreDelay& getPreDelay() const { return preDelay; }
    /** Runs the late network and the early reflections on path where this machine supports it, on SSE2 otherwise; the
        output is the same bit for bit. Starts on widestSimdPath(). */
    void setSimdPath (SimdPath path);
    /** The path the late network and the early reflections run on. */
    SimdPath getSimdPath() const { return simdPath; }
    /** Bytes of delay-line storage this instance holds at the current rate. */
    std::size_t getLineBytes() const;

private:
    static constexpr std::size_t kRampCount = 8;
    std::array<LinearRamp*, kRampCount> allRamps();
    void rememberRamps();
    /** apply(comb) on every late comb, in use or not, then on both modulated combs. */
    template <typename Apply>
    void forEachComb (Apply&& apply)
    {
        for (std::size_t i = 0; i < kCombPairs; ++i)
        {
            apply (lateLeft[i]);
            apply (lateRight[i]);
        }
        apply (static_cast<DampedComb&> (modulatedLeft));
        apply (static_cast<DampedComb&> (modulatedRight));
    }
    float longestCombDelay (std::size_t i) const;
    bool allocateLines (float rate);
    void sanitiseInputs();
    void applyBlockStartChanges();
    /** The caller's inputs of one EQ band. */
    struct EqBandInputs
    {
        AppliedSetting<float>&frequency, &q, &gainDb;
        AppliedSetting<int>& type;
        bool bypass;
    };
    /** Hands a band the inputs that changed: glides, or a crossfade for a new type, the bypass or a leap; all wait
        while a crossfade runs. */
    static void applyEqChanges (SimdBiquad& band, EqBandInputs inputs);
    /** applyEqChanges on both bands; called at the start of every stretch, so a waiting change lands soon after the
        crossfade before it ends. */
    void applyEqValues();
    /** One sample of a running decay glide: the loop gains step towards the target's, and land on it exactly. */
    void advanceDecayGlide();
    void advanceCoefficientRamps();
    Float4 preDelaySamples (float ms) const;
    /** The stereo early/late mix and width of a stretch from its stored parts into out (two channels). */
    void mixStereo (float* out, int count);
    /** The early/late mix, width and fold-out of a stretch from its stored parts into out (numChannels). */
    void mixChannels (float* out, int count, int numChannels);
    /** The late combs in use and the modulated comb of one side (0 left, 1 right). */
    LateSide lateSide (int side);
    bool coefficientRampsMoving() const;
    void renderStereo (const float* in, float* out, int numSamples, int numChannels);
    /** One stretch of at most kStretch frames: the front of the network, the combs, the back and the mix. */
    void renderStereoStretch (const float* in, float* out, int count, int numChannels);
    /** The stretch's input folded to a stereo pair per sample, faded in, through the pre-delay and the pre-EQ; into
        stretch.earlyL. */
    void readIntoPreDelay (const float* in, int count, int numChannels);
    /** Per sample, the spread and the glides; the early reflections, the input diffuser and the combs unless they run
        over the whole stretch. */
    void runFront (int count, bool combsByStretch, bool earlyByStretch);
    /** The early reflections over the whole stretch, then the input diffuser. */
    void runEarlyReflections (int count);
    /** The combs' input of sample j: the early reflections early mixed with their diffused copy. */
    void feedCombs (DiffuserRun& diffuser, std::size_t j, Float4Pair early);
    /** The output diffuser and the post-EQ over the stretch, into stretch.late[j].left. */
    void runBack (int count);
    void renderMono (const float* in, float* out, int numSamples);
    bool silenceIfNotFinite (float* out, std::size_t count);
    void applyReverbTypeValue();
    void renderPart (const float* in, float* out, int numSamples, int numChannels);
    void renderThroughTypeChange (const float* in, float* out, int numSamples, int numChannels);

    float sampleRate = 0.0f;
    Float4 sampleRateLanes = zero();
    MultiTapDelay earlyLeft, earlyRight;
    PreDelay preDelay;
    AllpassDiffuser inputDiffuser, outputDiffuser;
    int latePairCount = kCombPairs;
    std::array<DampedComb, kCombPairs> lateLeft, lateRight;
    ModulatedComb modulatedLeft, modulatedRight;
    SimdBiquad preEq, postEq;
    Float4 lateGain = zero();
    // lateGain with the lane signs (+1, -1, +1, -1) that keep the four lanes of one comb from summing into a single
    // coloured peak; multiplying by the signed gain rounds exactly as multiplying by the gain and then the sign.
    Float4 signedLateGain = zero();
    std::array<ReverbTypeTable, kReverbTypeCount> typeTables;
    int activeType = 0;
    /** Fades the wet output out before a new reverb type clears the network. */
    TypeChangeFade typeFade;
    /** Nothing has entered the network since it was last cleared: a type change then has no sound to fade. */
    bool networkCleared = true;
    /** Samples a stereo block is rendered in: the front of the network for all of them, then each comb. */
    static constexpr int kStretch = 256;
    /** What the front of the network hands to the combs and the back, per sample of a stretch. */
    struct Stretch
    {
        std::array<Float4, kStretch> spread, earlyL, earlyR;
        /** The early reflections' input, left and right, where they run over the whole stretch. */
        std::array<float, kStretch> earlyInL, earlyInR;
        /** The combs' input and the late network's output, left and right of one sample side by side. */
        std::array<Float4Pair, kStretch> in, late;
    };
    Stretch stretch;
    SimdPath simdPath = widestSimdPath();
    // The glides as the last block left them, to fall back on when a caller hands over a target that is not finite.
    std::array<LinearRamp, kRampCount> acceptedRamps;
};

} // namespace halvane
