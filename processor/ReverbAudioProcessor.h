#pragma once

#include "PresetLibrary.h"
#include "TableParameter.h"
#include "VisualAudioBufferProvider.h"

#include <Ducker.h>
#include <LinearRamp.h>
#include <ReverbEngine.h>
#include <TailEstimate.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>

/** The plug-in's processor: buses, the 26 host parameters, the audio road and the state chunk. */
class ReverbAudioProcessor : public juce::AudioProcessor, public juce::ChangeBroadcaster, private juce::Timer
{
public:
    ReverbAudioProcessor();
    ~ReverbAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlockBypassed;
    void reset() override;

    /** Seconds the wet output of a full-scale impulse takes to stay below -120 dBFS with the current settings,
        pre-delay included (0 with Wet at 0). Any thread: reads the parameters, allocates nothing, takes no lock. */
    double getTailLengthSeconds() const override;
    /** The settings the tail depends on, read from the parameters. Any thread. */
    halvane::TailSettings currentTailSettings() const noexcept;
    /** "Bypass On/Off": the host's bypass is the plug-in's own, which glides to the dry signal. */
    juce::AudioProcessorParameter* getBypassParameter() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    /** A new ReverbAudioProcessorEditor, owned by the caller. Defined with the editor (editor/), so the processor
        builds and links without it; programs that run the processor alone link JUCE's generic editor instead. */
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    juce::int32 getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                const juce::AudioChannelSet& mainOutputLayout,
                                                bool idForAudioSuite) const override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** EQ page shown by the editor: 0 Pre EQ, 1 Post EQ. Message thread and host state calls. */
    int32_t getEqPage() const noexcept;
    void setEqPage (int32_t page) noexcept;

    /** When set, loading a preset keeps the current Dry and Wet. Message thread and host state calls. */
    bool getBusMode() const noexcept;
    void setBusMode (bool shouldKeepDryWet) noexcept;

    /** Appends one state chunk to destination: preset state (isPreset) or host state, which also names the current
        library preset. Any thread but the audio thread. */
    void saveState (juce::MemoryBlock& destination, bool isPreset) const;

    /** Applies a state chunk of sizeInBytes bytes as preset state (isPreset) or host state, then sends a change
        message; a corrupt chunk (negative size, or shorter than 108 bytes) changes nothing. Any thread but the audio
        thread. */
    void restoreState (const void* data, int sizeInBytes, bool isPreset);

    /** Real value of parameter index (0..25), read from the host parameter. Any thread. */
    float getDenormalisedValue (int index) const;

    /** The linear gain the ducker applies to the wet signal (1 while ducking is off or bypassed). Any thread. */
    float getDuckerGain() const noexcept;

    /** Copies the 26 parameter values into the engine's inputs and the processor's glides. Audio thread. */
    void updateParameters();

    /** Renders one mono block (input may equal output). Audio thread, after updateParameters. */
    void processMonoBlock (const float* input, float* output, int numSamples);

    /** Capacity of each interleaving scratch buffer, in floats. */
    int getScratchCapacity() const noexcept { return scratchCapacity; }

private:
    static BusesProperties makeBuses();
    void applyStartupPreset();
    /** Message thread: tells the host when the tail has changed noticeably since it was last told. */
    void timerCallback() override;
    void startWatchingTail();
    void allocateScratch (int capacity);
    void startAtCurrentSettings();
    float readNormalised (int index) const noexcept;
    float readReal (int index) const noexcept;
    /** Takes the host's 26 values; false when they are the ones the last update applied, bit for bit. */
    bool takeHostValues() noexcept;
    void applyHostValues() noexcept;
    /** Renders samples start..start + numSamples of a two-channel buffer in place. */
    void processStereoPiece (juce::AudioBuffer<float>& buffer, int start, int numSamples, bool duckingOn);
    void processMonoPiece (const float* input, float* output, int numSamples, bool duckingOn);
    float duckWetGain (float levelDb, bool duckingOn) noexcept;
    /** Runs the detector over count samples of its input (count >= 1): their levels, then the ducker; with ducking
        on, each sample becomes the wet gain for its sample. */
    void runDetector (float* inputToGains, int count, bool duckingOn) noexcept;
    /** True when the ducker's gains reach the wet signal in this stretch. */
    bool duckerGainsHeard (bool duckingOn) const noexcept { return duckingOn || duckingAmountRamp.isMoving(); }

    // Members in construction order. The audio thread owns the engine, the ducker, the scratch buffers and the
    // glides; the others say who shares them.
public:
    /** The reverb (audio thread; tests and benchmarks may inspect it between blocks). */
    halvane::ReverbEngine reverbEngine;
    /** The ducker's gain computer (audio thread). */
    halvane::Ducker ducker;

private:
    std::unique_ptr<float[]> interleavedInput;  // dry input of one block, interleaved (also the mono dry copy)
    std::unique_ptr<float[]> interleavedOutput; // wet output of one block, interleaved
    int scratchCapacity = 0;                    // floats in each of the two buffers
    halvane::LinearRamp dryRamp, wetRamp;       // 0..1
    halvane::LinearRamp duckerThresholdRamp;    // dB
    halvane::LinearRamp duckerAttackRamp, duckerReleaseRamp; // seconds
    // How much of the ducker's gain reaches the wet signal: 1 with ducking on, 0 off, gliding between the two when
    // "Ducker On/Off" switches, so the wet level moves to or from the ducked level without a step.
    halvane::LinearRamp duckingAmountRamp;
    bool startCleanAtNextPrepare = false;    // set by releaseResources; prepare and release share the host's thread
    std::atomic<float> preparedRate{ 0.0f }; // Hz; written by prepareToPlay, read by tail queries on any thread
    double announcedTailSeconds = 0.0;       // the tail the host was last told of (message thread)

public:
    /** Stereo blocks of the ducked wet signal: written by the audio thread, read by the editor's visualiser. */
    VisualAudioBufferProvider visualBuffer;
    /** EQ page; written by the editor and state restores, read by state saves (never the audio thread). */
    std::atomic<int32_t> eqPage{ 0 };
    /** Bus mode; written by the editor and state restores, read by state saves (never the audio thread). */
    std::atomic<bool> busMode{ false };

private:
    /** The gain the ducker last applied; written by the audio thread, read by the editor's meter. */
    std::atomic<float> duckerGain{ 1.0f };

public:
    /** Factory and user presets and the current preset; built (and scanned) before the parameters are registered.
        The preset manager uses it on the message thread, host state calls on theirs; never the audio thread. */
    PresetLibrary presetLibrary;

private:
    /** The host parameters in index order, taken once after registration (the base owns them). */
    std::array<TableParameter*, numParameters> parameterList{};
    /** The parameters' values as the last update read them (audio thread): an update applies nothing new while
        the host's values are these, bit for bit. */
    std::array<float, numParameters> hostValues{};
    bool hostValuesApplied = false; // false until the first update
    bool duckerSwitchedOn = false;  // "Ducker On/Off" as the last update read it

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReverbAudioProcessor)
};
