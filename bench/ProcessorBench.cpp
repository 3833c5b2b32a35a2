// The processor's whole processBlock: 48 kHz stereo, each reverb type, blocks of 64 and 512, on noise and on the
// silent tail after it, with the plug-in's default settings. "cpu_%" is the share of one core in real time.

#include "ParameterTable.h"
#include "ReverbAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int noiseInput = 0;
constexpr int tailInput = 1;

void processorBlock (benchmark::State& state)
{
    const auto type = (int) state.range (0);
    const auto frames = (int) state.range (1);
    const bool tail = state.range (2) == tailInput;

    ReverbAudioProcessor processor;
    processor.getParameters()[ParameterIndex::reverbType]->setValue ((float) type * 0.5f);
    processor.prepareToPlay (sampleRate, frames);

    juce::AudioBuffer<float> noise (2, frames);
    juce::Random random (1);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < frames; ++i)
            noise.setSample (c, i, random.nextFloat() - 0.5f);

    juce::AudioBuffer<float> buffer (2, frames);
    juce::MidiBuffer midi;

    // A second of noise fills every line before the measured blocks.
    for (int done = 0; done < (int) sampleRate; done += frames)
    {
        buffer.makeCopyOf (noise, true);
        processor.processBlock (buffer, midi);
    }

    for (auto _ : state)
    {
        if (tail)
            buffer.clear();
        else
            buffer.makeCopyOf (noise, true);

        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    const double blockSeconds = frames / sampleRate;
    state.counters["cpu_%"] = benchmark::Counter (blockSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                            benchmark::Counter::kInvert);
    state.SetLabel (std::string ("type ") + std::to_string (type) + (tail ? ", tail" : ", noise"));
}
} // namespace

BENCHMARK (processorBlock)->ArgsProduct ({ { 0, 1, 2 }, { 64, 512 }, { noiseInput, tailInput } });
