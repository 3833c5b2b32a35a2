#pragma once

#include "ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** One host parameter made from a row of the parameter table. Its value is the plain normalised 0..1 value,
    never stepped or quantised (stored states and host values load as they come); the row gives it its ID, name,
    default, unit label, value texts and, for switches and choices, the number of states hosts show. */
class TableParameter final : public juce::AudioParameterFloat
{
public:
    explicit TableParameter (const ParameterDescriptor& row);

    /** The value's text as the editor shows it ("1.80 s", "On", "MEDIUM"), cut to maximumStringLength when above 0. */
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    /** The normalised value a typed text names, clamped to 0..1; the current value when the text names none. */
    float getValueForText (const juce::String& text) const override;
    /** 2 for switches, the number of entries for choices, JUCE's default for continuous rows. */
    int getNumSteps() const override;
    /** True for switches and choices. */
    bool isDiscrete() const override;
    /** True for switches. */
    bool isBoolean() const override;
    /** The value, as the base class's 0..1 range gives it (a value at or below 0 reads 0, at or above 1 reads 1),
        without the general range conversion: the processor reads every parameter every block. */
    float getValue() const override
    {
        const float v = get();
        return v <= 0.0f ? 0.0f : (v >= 1.0f ? 1.0f : v);
    }

private:
    const ParameterDescriptor& row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TableParameter)
};
