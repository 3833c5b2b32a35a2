#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Fills a buffer with reproducible noise between -0.5 and 0.5 (each channel different). */
inline void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (c, i, random.nextFloat() - 0.5f);
}

/** A buffer of channels x samples of reproducible noise; the same seed gives the same samples. */
inline juce::AudioBuffer<float> noise (int channels, int samples, int seed = 1)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    juce::Random random (seed);
    fillWithNoise (buffer, random);
    return buffer;
}
