/*
 * Builds a host parameter from one parameter-table row. The row supplies the ID, name, default and
 * unit at construction, and later answers every text, parsing and step-count question through its
 * index and kind.
 */
#include "TableParameter.h"

#include "ParameterText.h"

// An interval of 0 and a skew of 1 keep the range linear and unsnapped, so the stored value is the
// normalised value itself.
TableParameter::TableParameter (const ParameterDescriptor& descriptor)
    : juce::AudioParameterFloat (juce::ParameterID{ juce::String (descriptor.name).toLowerCase() }, descriptor.name,
                                 juce::NormalisableRange<float> (0.0f, 1.0f, 0.0f, 1.0f, false),
                                 descriptor.getNormalisedDefault(),
                                 juce::AudioParameterFloatAttributes().withLabel (descriptor.unit))
    , row (descriptor)
{
}

juce::String TableParameter::getText (float normalisedValue, int maximumStringLength) const
{
    const auto text = parameterValueText (row.index, normalisedValue);
    // A length of 0 or below returns the whole text.
    return maximumStringLength > 0 ? text.substring (0, maximumStringLength) : text;
}

float TableParameter::getValueForText (const juce::String& text) const
{
    // The cast calls getValue through the public base interface, which still dispatches to this
    // class's clamped override.
    const auto& asParameter = static_cast<const juce::AudioProcessorParameter&> (*this);
    return parameterValueFromText (row.index, text).value_or (asParameter.getValue());
}

int TableParameter::getNumSteps() const
{
    return isDiscrete() ? row.getNumChoices() : juce::AudioProcessor::getDefaultNumParameterSteps();
}

bool TableParameter::isDiscrete() const
{
    return row.kind != ParameterKind::Continuous;
}

bool TableParameter::isBoolean() const
{
    return row.kind == ParameterKind::Switch;
}
