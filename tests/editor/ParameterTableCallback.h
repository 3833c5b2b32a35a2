#pragma once

#include "ParameterTable.h"
#include "RecordingCallback.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <string>

/** An owner that keeps the 26 parameters as the processor does (normalised values, real units from the
    parameter table), takes every reported value as the processor would, and records every call. */
class ParameterTableCallback : public RecordingCallback
{
public:
    ParameterTableCallback()
    {
        for (int index = 0; index < numParameters; ++index)
            values[(size_t) index] = ParameterTable[(size_t) index].getNormalisedDefault();
    }

    void valueChanged (EComponent* source, int index, float normalisedValue) override
    {
        RecordingCallback::valueChanged (source, index, normalisedValue);
        if (juce::isPositiveAndBelow (index, numParameters))
            values[(size_t) index] = normalisedValue;
    }
    float getParameterDefault (int index) override
    {
        return juce::isPositiveAndBelow (index, numParameters) ? ParameterTable[(size_t) index].getNormalisedDefault()
                                                               : 0.0f;
    }
    float getParameterValue (int index) override
    {
        return juce::isPositiveAndBelow (index, numParameters) ? values[(size_t) index] : 0.0f;
    }
    float denormalise (int index, float normalisedValue) override
    {
        return juce::isPositiveAndBelow (index, numParameters)
                   ? ParameterTable[(size_t) index].denormalise (normalisedValue)
                   : 0.0f;
    }
    double getSampleRate() override { return sampleRate; }

    /** The recorded calls with their indices: "begin 3, value 3, end 3". */
    std::string sequenceWithIndices() const
    {
        std::string text;
        for (const auto& call : calls)
            text += (text.empty() ? "" : ", ") + call.what + " " + std::to_string (call.index);
        return text;
    }

    /** The normalised value of parameter index that a real value stands for. */
    static float normalised (int index, float real) { return ParameterTable[(size_t) index].normalise (real); }

    std::array<float, numParameters> values{};
    double sampleRate = 44100.0;
};
