// The audio road allocates nothing once prepared: every layout, with ducking, bypass, type changes and a block
// longer than announced, and the tail length a host may ask for between blocks.
#include "AllocationCounter.h"
#include "ParameterTable.h"
#include "ReverbAudioProcessor.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

// Keeps the compiler from eliding an allocation whose result is never used.
void escape (const void* p)
{
    asm volatile("" : : "g"(p) : "memory");
}

TEST (AudioThread, CounterSeesNewAndMalloc)
{
    {
        ScopedAllocationCounter counter;
        auto viaNew = std::make_unique<int> (1);
        escape (viaNew.get());
        EXPECT_EQ (counter.count(), 1u);
    }
    {
        ScopedAllocationCounter counter;
        juce::HeapBlock<float> viaMalloc (64);
        escape (viaMalloc.get());
        EXPECT_EQ (counter.count(), 1u);
    }
}

TEST (AudioThread, ProcessBlockNeverAllocates)
{
    for (const auto& [in, out] : { std::pair{ Set::stereo(), Set::stereo() }, std::pair{ Set::mono(), Set::stereo() },
                                   std::pair{ Set::mono(), Set::mono() } })
    {
        ReverbAudioProcessor processor;
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (in);
        layout.outputBuses.add (out);
        ASSERT_TRUE (processor.setBusesLayout (layout));
        processor.prepareToPlay (48000.0, 512);

        juce::AudioBuffer<float> buffer (out.size(), 20000);
        juce::Random random (3);
        juce::MidiBuffer midi;
        auto& parameters = processor.getParameters();

        ScopedAllocationCounter counter;

        for (int block = 0; block < 24; ++block)
        {
            const auto n = block == 23 ? 20000 : 512; // the last block is longer than announced
            juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), out.size(), n);
            fillWithNoise (view, random);

            // Every few blocks, every setting moves: types, EQ, ducking, bypass, pre-delay.
            if (block % 4 == 1)
                for (int p = 0; p < numParameters; ++p)
                    parameters[p]->setValue (random.nextFloat());

            processor.processBlock (view, midi);
            EXPECT_GE (processor.getTailLengthSeconds(), 0.0);
        }

        processor.reset();
        EXPECT_EQ (counter.count(), 0u) << in.getDescription() << " -> " << out.getDescription();
    }
}
} // namespace
