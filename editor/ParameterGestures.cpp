/*
 * Keeps one nesting counter per parameter, and begin and end pass to the host only on the 0→1 and
 * 1→0 transitions. setValue wraps a change in its own begin and end when no gesture is open.
 * Indexes outside 0..numParameters−1 are ignored everywhere.
 */
#include "ParameterGestures.h"

ParameterGestures::ParameterGestures (juce::AudioProcessor& processorToWrite)
    : processor (processorToWrite)
{
}

ParameterGestures::~ParameterGestures()
{
    for (int index = 0; index < numParameters; ++index)
        if (depth[(size_t) index] > 0)
            if (auto* parameter = parameterAt (index))
                parameter->endChangeGesture();
}

juce::AudioProcessorParameter* ParameterGestures::parameterAt (int index) const
{
    if (!juce::isPositiveAndBelow (index, numParameters))
        return nullptr;

    return processor.getParameters()[index];
}

void ParameterGestures::begin (int index)
{
    auto* parameter = parameterAt (index);

    if (parameter == nullptr)
        return;

    // Example: begin, begin, end leaves the host's gesture open, and the second end closes it.
    if (depth[(size_t) index]++ == 0)
        parameter->beginChangeGesture();
}

void ParameterGestures::end (int index)
{
    auto* parameter = parameterAt (index);

    if (parameter == nullptr || depth[(size_t) index] == 0)
        return;

    if (--depth[(size_t) index] == 0)
        parameter->endChangeGesture();
}

void ParameterGestures::setValue (int index, float normalisedValue)
{
    auto* parameter = parameterAt (index);

    if (parameter == nullptr)
        return;

    // Checked before begin, because after begin the gesture would always look open.
    const auto lone = !isOpen (index);

    if (lone)
        begin (index);

    parameter->setValueNotifyingHost (normalisedValue);

    if (lone)
        end (index);
}

bool ParameterGestures::isOpen (int index) const
{
    return juce::isPositiveAndBelow (index, numParameters) && depth[(size_t) index] > 0;
}
