/*
 * Turns a parameter's normalised value into display text: parameterValueText denormalises it
 * through ParameterTable, and formatParameterValue rounds the number according to its unit.
 */
#include "ValueText.h"

#include <cmath>

juce::String formatParameterValue (const ParameterDescriptor& descriptor, float realValue)
{
    const juce::String unit (descriptor.unit);

    // lround takes halves away from zero: 19.5 ms shows as 20 and -0.5 as -1.
    if (unit == "ms")
        return juce::String ((juce::int64) std::lround (realValue));

    // Hertz keeps one decimal and other units keep two: 440 Hz shows as 440.0 and 1.8 s as 1.80.
    return juce::String (realValue, unit == "Hz" ? 1 : 2);
}

juce::String parameterValueText (int index, float normalisedValue)
{
    jassert (juce::isPositiveAndBelow (index, numParameters));
    const auto& descriptor = ParameterTable[(size_t) index];
    return formatParameterValue (descriptor, descriptor.denormalise (normalisedValue)) + " " + descriptor.unit;
}
