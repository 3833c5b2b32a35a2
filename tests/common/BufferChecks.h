#pragma once

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

/** Success when, from fromSample on, every channel of actual holds the samples of expected exactly (a one-channel
    expected buffer stands for every channel); otherwise says where they first differ. */
inline testing::AssertionResult sameSamples (const juce::AudioBuffer<float>& actual,
                                             const juce::AudioBuffer<float>& expected, int fromSample = 0)
{
    if (actual.getNumSamples() != expected.getNumSamples())
        return testing::AssertionFailure()
               << actual.getNumSamples() << " samples, expected " << expected.getNumSamples();
    if (expected.getNumChannels() != 1 && expected.getNumChannels() != actual.getNumChannels())
        return testing::AssertionFailure()
               << actual.getNumChannels() << " channels, expected " << expected.getNumChannels();

    for (int c = 0; c < actual.getNumChannels(); ++c)
    {
        const auto source = expected.getNumChannels() == 1 ? 0 : c;
        for (int i = fromSample; i < actual.getNumSamples(); ++i)
            if (actual.getSample (c, i) != expected.getSample (source, i))
                return testing::AssertionFailure()
                       << "channel " << c << ", sample " << i << ": " << actual.getSample (c, i) << ", expected "
                       << expected.getSample (source, i);
    }
    return testing::AssertionSuccess();
}

/** A copy of the first channel of buffer alone. */
inline juce::AudioBuffer<float> firstChannelOf (const juce::AudioBuffer<float>& buffer)
{
    juce::AudioBuffer<float> channel (1, buffer.getNumSamples());
    channel.copyFrom (0, 0, buffer, 0, 0, buffer.getNumSamples());
    return channel;
}

/** True when every sample of every channel is finite. */
inline bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (!std::isfinite (buffer.getSample (c, i)))
                return false;
    return true;
}
