#pragma once

#include "PresetLibrary.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** The plug-in's processor: buses, the 26 host parameters, the audio road and the state chunk. */
class ReverbAudioProcessor : public juce::AudioProcessor, public juce::ChangeBroadcaster
{
public:
    ReverbAudioProcessor();
    ~ReverbAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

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

    /** Gain the ducker applies to the wet signal, 0..1; 1 while the ducker is off or the plug-in bypassed.
        Read by the editor's meter on the message thread. */
    float getDuckerGain() const noexcept;

    /** EQ page; written by the editor and state restores, read by state saves (never the audio thread). */
    std::atomic<int32_t> eqPage{ 0 };
    /** Bus mode; written by the editor and state restores, read by state saves (never the audio thread). */
    std::atomic<bool> busMode{ false };
    /** Factory and user presets and the current preset; built (and scanned) before the parameters are registered.
        The preset manager uses it on the message thread, host state calls on theirs; never the audio thread. */
    PresetLibrary presetLibrary;

private:
    static BusesProperties makeBuses();
    void applyStartupPreset();

    /** The ducker's latest gain; written by the audio thread, read by the message thread. */
    std::atomic<float> duckerGain{ 1.0f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReverbAudioProcessor)
};
