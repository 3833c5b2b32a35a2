#pragma once

#include "ReverbAudioProcessor.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdlib>

/** One processor for a whole fuzzing run, built once JUCE is up and its preset folders point at a fresh temporary
    tree holding the factory "Medium Hall", so that the preset names a host state carries can match. */
inline ReverbAudioProcessor& fuzzedProcessor()
{
    static ReverbAudioProcessor* const processor = []
    {
        // Never destroyed: the fuzzer ends the process without unwinding.
        static const auto* const juceInitialiser = new juce::ScopedJuceInitialiser_GUI();
        juce::ignoreUnused (juceInitialiser);

        const auto root = juce::File::createTempFile ("halvane-fuzz");
        const auto preset = root.getChildFile ("factory/Factory Presets/01_Hall/03_Medium Hall.halvanepreset");
        preset.getParentDirectory().createDirectory();
        juce::MemoryBlock state (137, true);
        juce::MemoryOutputStream header (state, false);
        for (const auto word : { 0x4F737462, 0x4C31736B, 0x01000000, 137 })
            header.writeInt (word);
        preset.replaceWithData (state.getData(), state.getSize());
        setenv ("HOME", root.getChildFile ("home").getFullPathName().toRawUTF8(), 1);
        setenv ("HALVANE_FACTORY_PRESETS_DIR", root.getChildFile ("factory").getFullPathName().toRawUTF8(), 1);
        return new ReverbAudioProcessor();
    }();
    return *processor;
}

/** Stops the run (the fuzzer saves the input) unless every parameter holds a finite value within 0..1. */
inline void requireParametersInRange (const juce::AudioProcessor& processor)
{
    for (const auto* parameter : processor.getParameters())
    {
        const auto value = parameter->getValue();
        if (!std::isfinite (value) || value < 0.0f || value > 1.0f)
            std::abort();
    }
}

/** Stops the run unless saving, restoring what was saved and saving again gives the same bytes. */
inline void requireStableRoundTrip (ReverbAudioProcessor& processor, bool isPreset)
{
    juce::MemoryBlock first, second;
    processor.saveState (first, isPreset);
    processor.restoreState (first.getData(), (int) first.getSize(), isPreset);
    processor.saveState (second, isPreset);
    if (first != second)
        std::abort();
}
