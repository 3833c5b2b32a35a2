#pragma once

#include "ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

/** Writes the editor's parameter changes to the host inside change gestures, so hosts record them as
    automation. Widgets may nest gestures (a double-click inside a press) or send a change with none open
    (a wheel move); the host still sees one begin and one end around every change. Message thread only. */
class ParameterGestures
{
public:
    explicit ParameterGestures (juce::AudioProcessor& processorToWrite);
    /** Ends the gestures still open, so a host never keeps one open after the editor closed mid-drag. */
    ~ParameterGestures();

    /** Opens a gesture on parameter index (0..25); the host hears only the outermost one. */
    void begin (int index);
    /** Closes a gesture on parameter index; unmatched ends are ignored. */
    void end (int index);
    /** Sets parameter index to a normalised value and tells the host, inside a gesture. */
    void setValue (int index, float normalisedValue);

    /** True while a gesture on parameter index is open. */
    bool isOpen (int index) const;

private:
    juce::AudioProcessorParameter* parameterAt (int index) const;

    juce::AudioProcessor& processor;
    /** Nesting depth of the open gesture per parameter index. */
    std::array<int, numParameters> depth{};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterGestures)
};
