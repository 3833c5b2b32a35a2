// The processor's audio road: layouts, mix and bypass, ducking, long blocks, bad values and reset.
#include "ParameterTable.h"
#include "ReverbAudioProcessor.h"

#include "BufferChecks.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using Set = juce::AudioChannelSet;

std::unique_ptr<ReverbAudioProcessor> makeProcessor (const Set& in, const Set& out, double rate = 48000.0,
                                                     int block = 512)
{
    auto processor = std::make_unique<ReverbAudioProcessor>();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    EXPECT_TRUE (processor->setBusesLayout (layout));
    processor->setRateAndBufferSizeDetails (rate, block);
    processor->prepareToPlay (rate, block);
    return processor;
}

void setParameter (ReverbAudioProcessor& processor, int index, float normalised)
{
    processor.getParameters()[index]->setValue (normalised);
}

juce::AudioBuffer<float> constant (int channels, int samples, float value)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), value, samples);
    return buffer;
}

void process (ReverbAudioProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

// The warm-up runs past the start-up pre-delay and the first reflection (about 1,166 samples), so the wet signal the
// bypass must glide away is sounding when it is switched.
TEST (AudioRoad, BypassAboveHalfGivesTheDryInputAfterOneGlide)
{
    struct Case
    {
        float bypass;
        bool bypassed;
    };

    for (const auto c : { Case{ 0.51f, true }, Case{ 1.0f, true }, Case{ 0.5f, false } })
    {
        auto processor = makeProcessor (Set::stereo(), Set::stereo());
        auto warmUp = noise (2, 4096, 7);
        process (*processor, warmUp);

        setParameter (*processor, ParameterIndex::bypass, c.bypass);
        const auto input = noise (2, 512, 8);
        auto buffer = input;
        process (*processor, buffer);

        const bool dryFromGlideEnd (sameSamples (buffer, input, 256));
        EXPECT_EQ (dryFromGlideEnd, c.bypassed) << "bypass " << c.bypass;
        EXPECT_EQ (processor->getDuckerGain(), 1.0f);
    }
}

TEST (AudioRoad, DryOnlyPassesTheInput)
{
    for (const auto& [in, out] : { std::pair{ Set::stereo(), Set::stereo() }, std::pair{ Set::mono(), Set::mono() } })
    {
        auto processor = makeProcessor (in, out);
        setParameter (*processor, ParameterIndex::dry, 1.0f);
        setParameter (*processor, ParameterIndex::wet, 0.0f);

        auto first = noise (out.size(), 512, 3);
        process (*processor, first);

        const auto input = noise (out.size(), 512, 4);
        auto buffer = input;
        process (*processor, buffer);

        EXPECT_TRUE (sameSamples (buffer, input)) << out.getDescription();
    }
}

// A rate the engine cannot run at leaves it unprepared and it refuses every block: the wet signal is then silence
// on every layout. The mono road used to take what the engine left in its buffer, the input itself, as the wet.
TEST (AudioRoad, AnEngineThatCannotRunLeavesTheWetSignalSilent)
{
    for (const auto& [in, out] : { std::pair{ Set::stereo(), Set::stereo() }, std::pair{ Set::mono(), Set::mono() },
                                   std::pair{ Set::mono(), Set::stereo() } })
    {
        auto processor = makeProcessor (in, out, 500.0);
        setParameter (*processor, ParameterIndex::dry, 1.0f);
        setParameter (*processor, ParameterIndex::wet, 1.0f);

        auto first = noise (out.size(), 512, 5);
        process (*processor, first);

        const auto input = noise (out.size(), 512, 6);
        auto buffer = input;
        if (in.size() == 1)
            buffer.copyFrom (1 % out.size(), 0, buffer, 0, 0, 512);
        auto expected = buffer;
        process (*processor, buffer);

        EXPECT_TRUE (sameSamples (buffer, expected)) << in.getDescription() << " to " << out.getDescription();
    }
}

TEST (AudioRoad, MonoToStereoFeedsBothSidesFromTheMonoInput)
{
    auto monoToStereo = makeProcessor (Set::mono(), Set::stereo());
    auto stereo = makeProcessor (Set::stereo(), Set::stereo());

    for (int block = 0; block < 8; ++block)
    {
        auto mono = noise (2, 512, 20 + block);
        mono.clear (1, 0, 512); // what the host leaves in the second channel is ignored: channel 0 is copied

        auto duplicated = mono;
        duplicated.copyFrom (1, 0, duplicated, 0, 0, 512);

        process (*monoToStereo, mono);
        process (*stereo, duplicated);

        ASSERT_TRUE (sameSamples (mono, duplicated)) << "block " << block;
    }
}

// A steady input, ducking on at 2:1 with the threshold 20 dB under the detector's level: the gain settles at
// 10^(-10/20). The detector hears 0.707 x the sum of the two sides; one side alone and two unequal sides show that it
// hears each side once. Through a mono-to-stereo insert that is 2 x 0.707 x the input; in mono, the input itself.
TEST (AudioRoad, DuckerSettlesHalfTheExcessBelowTheThreshold)
{
    struct Case
    {
        Set in, out;
        float left, right; // the input's channels; a mono input's second buffer channel is what a host leaves there
        float detectorLevel;
    };

    for (const auto& c : { Case{ Set::mono(), Set::stereo(), 0.25f, 0.0f, 2.0f * 0.707f * 0.25f },
                           Case{ Set::mono(), Set::mono(), 0.25f, 0.0f, 0.25f },
                           Case{ Set::stereo(), Set::stereo(), 0.0f, 0.25f, 0.707f * 0.25f },
                           Case{ Set::stereo(), Set::stereo(), 0.25f, 0.05f, 0.707f * 0.3f } })
    {
        auto processor = makeProcessor (c.in, c.out);
        const auto levelDb = 20.0f * std::log10 (c.detectorLevel);
        const auto& threshold = ParameterTable[ParameterIndex::duckerThreshold];
        setParameter (*processor, ParameterIndex::duckerThreshold, threshold.normalise (levelDb - 20.0f));
        setParameter (*processor, ParameterIndex::duckerOnOff, 1.0f);

        for (int block = 0; block < 40; ++block)
        {
            auto buffer = constant (c.out.size(), 512, c.left);
            if (c.out.size() == 2)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (1), c.right, 512);
            process (*processor, buffer);
        }

        EXPECT_NEAR (processor->getDuckerGain(), std::pow (10.0f, -10.0f / 20.0f), 0.002f)
            << c.in.getDescription() << ", " << c.left << " / " << c.right;
    }
}

TEST (AudioRoad, DuckingOffLeavesTheWetSignalButTracksTheEnvelope)
{
    auto ducked = makeProcessor (Set::stereo(), Set::stereo());
    auto plain = makeProcessor (Set::stereo(), Set::stereo());
    setParameter (*ducked, ParameterIndex::duckerThreshold, 0.0f); // -96 dB: everything is above it

    for (int block = 0; block < 8; ++block)
    {
        auto a = noise (2, 512, 40 + block);
        auto b = a;
        process (*ducked, a);
        process (*plain, b);
        ASSERT_TRUE (sameSamples (a, b)) << "block " << block;
    }

    EXPECT_EQ (ducked->getDuckerGain(), 1.0f);
    EXPECT_GT (ducked->ducker.getEnvelope(), 100.0f); // far above the threshold the whole time

    // Switched on mid-phrase, the tracked reduction applies at once.
    setParameter (*ducked, ParameterIndex::duckerOnOff, 1.0f);
    auto buffer = noise (2, 64, 99);
    process (*ducked, buffer);
    EXPECT_LT (ducked->getDuckerGain(), 0.1f);
}

// Over digital silence the ducked wet signal comes back as the release lets it; once the ducker is at rest, silence
// and levels below the threshold leave the wet signal exactly as with ducking off.
TEST (AudioRoad, DuckedSoundRecoversOverSilenceAndAtRestIsLeftAlone)
{
    auto on = makeProcessor (Set::stereo(), Set::stereo());
    setParameter (*on, ParameterIndex::duckerThreshold, 0.5f); // -48 dB
    setParameter (*on, ParameterIndex::duckerOnOff, 1.0f);
    for (int block = 0; block < 8; ++block)
    {
        auto buffer = noise (2, 512, 10 + block);
        process (*on, buffer);
    }
    const auto ducked = on->getDuckerGain();
    ASSERT_LT (ducked, 0.5f);

    auto silence = constant (2, 512, 0.0f);
    process (*on, silence);
    EXPECT_GT (on->getDuckerGain(), ducked);
    EXPECT_LT (on->getDuckerGain(), 1.0f);
    for (int block = 0; block < 300 && on->ducker.getEnvelope() > 0.0f; ++block)
    {
        silence = constant (2, 512, 0.0f);
        process (*on, silence);
    }
    EXPECT_EQ (on->ducker.getEnvelope(), 0.0f);
    EXPECT_EQ (on->getDuckerGain(), 1.0f);

    // From rest: a quiet phrase below the threshold, then its ringing tail over silence.
    auto off = makeProcessor (Set::stereo(), Set::stereo());
    setParameter (*off, ParameterIndex::duckerThreshold, 0.5f);
    setParameter (*off, ParameterIndex::duckerOnOff, 0.0f);
    on->reset();
    for (int block = 0; block < 12; ++block)
    {
        auto a = block < 4 ? constant (2, 512, block % 2 == 0 ? 0.001f : -0.001f) : constant (2, 512, 0.0f);
        auto b = a;
        process (*on, a);
        process (*off, b);
        ASSERT_TRUE (sameSamples (a, b)) << "block " << block;
        ASSERT_GT (a.getMagnitude (0, 512), 0.0f) << "block " << block; // the tail rings on
    }
    EXPECT_EQ (on->getDuckerGain(), 1.0f);
}

TEST (AudioRoad, DuckerGainReadsOneWhileOffOrBypassed)
{
    auto processor = makeProcessor (Set::stereo(), Set::stereo());
    setParameter (*processor, ParameterIndex::duckerThreshold, 0.0f);
    setParameter (*processor, ParameterIndex::duckerOnOff, 1.0f);
    auto buffer = noise (2, 4096, 5);
    process (*processor, buffer);
    EXPECT_LT (processor->getDuckerGain(), 1.0f);

    setParameter (*processor, ParameterIndex::bypass, 0.6f);
    EXPECT_EQ (processor->getDuckerGain(), 1.0f);
    setParameter (*processor, ParameterIndex::bypass, 0.0f);
    setParameter (*processor, ParameterIndex::duckerOnOff, 0.49f);
    EXPECT_EQ (processor->getDuckerGain(), 1.0f);
}

TEST (AudioRoad, ChoicesRoundAsTheAudioUsesThem)
{
    struct Case
    {
        int index;
        float normalised;
        int expected;
    };

    auto processor = makeProcessor (Set::stereo(), Set::stereo());
    for (const auto c : { Case{ ParameterIndex::reverbType, 0.499f, 0 }, Case{ ParameterIndex::reverbType, 0.5f, 1 },
                          Case{ ParameterIndex::reverbType, 0.999f, 1 }, Case{ ParameterIndex::reverbType, 1.0f, 2 },
                          Case{ ParameterIndex::preEqType, 0.625f, 2 }, Case{ ParameterIndex::preEqType, 0.375f, 2 },
                          Case{ ParameterIndex::preEqType, 0.126f, 1 }, Case{ ParameterIndex::postEqType, 0.875f, 4 } })
    {
        setParameter (*processor, c.index, c.normalised);
        processor->updateParameters();
        const auto& engine = processor->reverbEngine;
        const auto actual = c.index == ParameterIndex::reverbType  ? engine.reverbType.value
                            : c.index == ParameterIndex::preEqType ? engine.preEqType.value
                                                                   : engine.postEqType.value;
        EXPECT_EQ (actual, c.expected) << ParameterTable[(size_t) c.index].name << " at " << c.normalised;
    }

    setParameter (*processor, ParameterIndex::preEqBypass, 0.5f);
    processor->updateParameters();
    EXPECT_FALSE (processor->reverbEngine.preEqBypass);
    setParameter (*processor, ParameterIndex::preEqBypass, 0.5001f);
    processor->updateParameters();
    EXPECT_TRUE (processor->reverbEngine.preEqBypass);
}

TEST (AudioRoad, ScratchBuffersGrowWithTheBlockSizeOnly)
{
    ReverbAudioProcessor processor;
    EXPECT_EQ (processor.getScratchCapacity(), 16384);
    processor.prepareToPlay (48000.0, 8192);
    EXPECT_EQ (processor.getScratchCapacity(), 16384);
    processor.prepareToPlay (48000.0, 8193);
    EXPECT_EQ (processor.getScratchCapacity(), 17410);
    processor.prepareToPlay (48000.0, 64);
    EXPECT_EQ (processor.getScratchCapacity(), 17410);
}

// A host that sends more samples than it announced gets the same sound as one that announced them.
TEST (AudioRoad, ABlockLongerThanPreparedIsRenderedInPieces)
{
    for (const auto& [in, out] : { std::pair{ Set::stereo(), Set::stereo() }, std::pair{ Set::mono(), Set::mono() } })
    {
        auto small = makeProcessor (in, out, 48000.0, 64);
        auto large = makeProcessor (in, out, 48000.0, 40000);

        auto a = noise (out.size(), 40000, 11);
        auto b = a;
        process (*small, a);
        process (*large, b);

        ASSERT_TRUE (allFinite (a));
        EXPECT_TRUE (sameSamples (a, b)) << out.getDescription();
    }
}

TEST (AudioRoad, ValuesThatAreNotFiniteNeverReachTheSound)
{
    auto processor = makeProcessor (Set::stereo(), Set::stereo());
    auto* parameters = &processor->getParameters();

    for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity() })
    {
        for (int i = 0; i < numParameters; ++i)
            (*parameters)[i]->setValue (bad);

        for (int block = 0; block < 4; ++block)
        {
            auto buffer = noise (2, 512, block);
            process (*processor, buffer);
            ASSERT_TRUE (allFinite (buffer));
        }
    }

    for (int i = 0; i < numParameters; ++i)
        (*parameters)[i]->setValue (std::numeric_limits<float>::quiet_NaN());
    processor->updateParameters();
    EXPECT_EQ (processor->reverbEngine.reverbType.value, 1); // the table default
}

TEST (AudioRoad, ResetMakesARenderRepeatBitForBit)
{
    for (const auto& [in, out] : { std::pair{ Set::stereo(), Set::stereo() }, std::pair{ Set::mono(), Set::stereo() },
                                   std::pair{ Set::mono(), Set::mono() } })
    {
        auto processor = makeProcessor (in, out);
        setParameter (*processor, ParameterIndex::duckerOnOff, 1.0f);
        setParameter (*processor, ParameterIndex::modDepth, 1.0f);

        // A structured binding cannot be captured in C++17.
        const auto channels = out.size();
        const auto render = [&]
        {
            juce::AudioBuffer<float> result (channels, 8 * 512);
            for (int block = 0; block < 8; ++block)
            {
                auto buffer = noise (channels, 512, 60 + block);
                process (*processor, buffer);
                for (int ch = 0; ch < channels; ++ch)
                    result.copyFrom (ch, block * 512, buffer, ch, 0, 512);
            }
            return result;
        };

        auto settle = noise (out.size(), 2048, 1);
        process (*processor, settle); // glides settle on the new settings

        processor->reset();
        const auto first = render();
        // A change of pre-delay in between must not leak into the second render either.
        setParameter (*processor, ParameterIndex::preDelay, 0.3f);
        auto moved = noise (out.size(), 512, 2);
        process (*processor, moved);
        setParameter (*processor, ParameterIndex::preDelay, ParameterTable[0].getNormalisedDefault());
        process (*processor, moved);
        process (*processor, settle);
        processor->reset();
        const auto second = render();

        EXPECT_TRUE (sameSamples (second, first)) << out.getDescription();
    }
}

// A VST 2.x host stops and starts a stream (and resets) by a release and a prepare: the old tail must not be heard
// after it. A prepare alone, as for a new block size mid-stream, keeps the tail.
TEST (AudioRoad, APrepareAfterAReleaseStartsFromSilenceAndAPrepareAloneKeepsTheTail)
{
    auto processor = makeProcessor (Set::stereo(), Set::stereo());
    auto loud = noise (2, 4096, 3);
    process (*processor, loud);

    const auto tailAfter = [&] (bool release)
    {
        if (release)
            processor->releaseResources();
        processor->prepareToPlay (48000.0, 512);
        auto silence = constant (2, 512, 0.0f);
        process (*processor, silence);
        return silence.getMagnitude (0, 512);
    };

    EXPECT_GT (tailAfter (false), 1.0e-4f);
    EXPECT_EQ (tailAfter (true), 0.0f);
}

TEST (AudioRoad, HostBypassCarriesTheInputOnEveryOutput)
{
    auto processor = makeProcessor (Set::mono(), Set::stereo());
    const auto input = noise (2, 256, 9);
    auto buffer = input;
    juce::MidiBuffer midi;
    processor->processBlockBypassed (buffer, midi);

    EXPECT_TRUE (sameSamples (buffer, firstChannelOf (input)));
}

/** A processor of a layout with ducking off and the given Dry and Wet, beside the engine alone set up as its own
    from the same parameters: the wet signal the processor must mix. */
class ProcessorAndItsEngine
{
public:
    ProcessorAndItsEngine (const Set& in, const Set& out, float dry, float wet)
        : processor (makeProcessor (in, out))
        , shadow (makeProcessor (in, out))
        , engineChannels (out.size())
        , monoInput (in.size() == 1)
    {
        for (auto* p : { processor.get(), shadow.get() })
        {
            setParameter (*p, ParameterIndex::duckerOnOff, 0.0f);
            setParameter (*p, ParameterIndex::dry, dry);
            setParameter (*p, ParameterIndex::wet, wet);
        }
    }

    /** The engine's output for one block of the processor's input (a mono input is channel 0, heard on every
        engine channel). */
    juce::AudioBuffer<float> engineOutput (const juce::AudioBuffer<float>& input)
    {
        const auto n = input.getNumSamples();
        std::vector<float> frames ((size_t) (n * engineChannels)), wet (frames.size());
        for (int c = 0; c < engineChannels; ++c)
            for (int i = 0; i < n; ++i)
                frames[(size_t) (i * engineChannels + c)] = input.getSample (monoInput ? 0 : c, i);

        shadow->updateParameters();
        EXPECT_TRUE (shadow->reverbEngine.process (frames.data(), wet.data(), n, engineChannels));

        juce::AudioBuffer<float> result (engineChannels, n);
        for (int c = 0; c < engineChannels; ++c)
            for (int i = 0; i < n; ++i)
                result.setSample (c, i, wet[(size_t) (i * engineChannels + c)]);
        return result;
    }

    const std::unique_ptr<ReverbAudioProcessor> processor;

private:
    const std::unique_ptr<ReverbAudioProcessor> shadow;
    const int engineChannels;
    const bool monoInput;
};

constexpr std::pair<Set (*)(), Set (*)()> mixLayouts[] = { { Set::stereo, Set::stereo },
                                                           { Set::mono, Set::stereo },
                                                           { Set::mono, Set::mono } };

// Each output channel mixes its own input channel and its own channel of the engine's output.
TEST (AudioRoad, EachOutputIsDryTimesItsInputPlusWetTimesItsEngineChannel)
{
    constexpr float dry = 0.25f, wet = 0.75f;

    for (const auto& [inLayout, outLayout] : mixLayouts)
    {
        const auto in = inLayout(), out = outLayout();
        ProcessorAndItsEngine road (in, out, dry, wet);

        // The first block carries the dry and wet glides; from the second on, the gains stand.
        for (int block = 0; block < 6; ++block)
        {
            const auto input = noise (out.size(), 512, 70 + block);
            const auto engineOutput = road.engineOutput (input);
            auto buffer = input;
            process (*road.processor, buffer);
            if (block == 0)
                continue;

            for (int ch = 0; ch < out.size(); ++ch)
                for (int i = 0; i < 512; ++i)
                {
                    const auto expected =
                        dry * input.getSample (in.size() == 1 ? 0 : ch, i) + wet * engineOutput.getSample (ch, i);
                    ASSERT_NEAR (buffer.getSample (ch, i), expected, 1.0e-6f)
                        << in.getDescription() << " to " << out.getDescription() << ", channel " << ch << ", block "
                        << block << ", sample " << i;
                }
        }
    }
}

// The visualiser shows the (ducked) wet signal of each side before the wet gain: with Wet at 0 it still moves.
TEST (AudioRoad, WetSignalReachesTheVisualiserBeforeTheWetGain)
{
    for (const auto& [inLayout, outLayout] : mixLayouts)
    {
        const auto in = inLayout(), out = outLayout();
        ProcessorAndItsEngine road (in, out, 0.0f, 0.0f);

        // Each processed block of the visualiser's size is handed over whole; the first falls within the pre-delay.
        double energy = 0.0;
        for (int block = 0; block < 4; ++block)
        {
            auto buffer = noise (out.size(), VisualAudioBufferProvider::blockSize, 13 + block);
            const auto engineOutput = road.engineOutput (buffer);
            process (*road.processor, buffer);

            float* left = nullptr;
            float* right = nullptr;
            ASSERT_TRUE (road.processor->visualBuffer.fetchLatestBlock (left, right));
            const auto rightChannel = out.size() == 1 ? 0 : 1; // mono: the same wet sample on both sides
            for (int i = 0; i < VisualAudioBufferProvider::blockSize; ++i)
            {
                ASSERT_EQ (left[i], engineOutput.getSample (0, i)) << out.getDescription() << ", sample " << i;
                ASSERT_EQ (right[i], engineOutput.getSample (rightChannel, i)) << out.getDescription() << " " << i;
                energy += left[i] * left[i] + right[i] * right[i];
            }
        }
        EXPECT_GT (energy, 0.0) << in.getDescription() << " to " << out.getDescription();
    }
}
TEST (AudioRoad, ARestoredSessionStartsOnItsSettingsAfterAPrepareOrAReset)
{
    // A session saved with no dry signal and 120 ms of pre-delay; the plug-in starts elsewhere (Dry 90 %, 20 ms).
    constexpr float preDelayMs = 120.0f;
    juce::MemoryBlock session;
    {
        ReverbAudioProcessor saved;
        setParameter (saved, ParameterIndex::dry, 0.0f);
        setParameter (saved, ParameterIndex::preDelay, ParameterTable[ParameterIndex::preDelay].normalise (preDelayMs));
        saved.getStateInformation (session);
    }

    // The first reflection of the default reverb type lies 4.3 ms behind the pre-delay.
    const int firstSound = (int) (preDelayMs * 48.0f) + (int) (0.0043f * 48000.0f);

    for (const bool byReset : { false, true })
    {
        std::unique_ptr<ReverbAudioProcessor> processor;
        if (byReset)
        {
            processor = makeProcessor (Set::stereo(), Set::stereo());
            processor->setStateInformation (session.getData(), (int) session.getSize());
            processor->reset();
        }
        else
        {
            processor = std::make_unique<ReverbAudioProcessor>();
            processor->setStateInformation (session.getData(), (int) session.getSize());
            processor->prepareToPlay (48000.0, 512);
        }

        juce::AudioBuffer<float> output (2, firstSound + 1);
        output.clear();
        for (int start = 0; start < output.getNumSamples(); start += 512)
        {
            const int n = std::min (512, output.getNumSamples() - start);
            juce::AudioBuffer<float> block (2, n);
            block.clear();
            if (start == 0)
            {
                block.setSample (0, 0, 1.0f);
                block.setSample (1, 0, 1.0f);
            }
            process (*processor, block);
            for (int c = 0; c < 2; ++c)
                output.copyFrom (c, start, block, c, 0, n);
        }

        EXPECT_EQ (output.getMagnitude (0, firstSound), 0.0f) << (byReset ? "reset" : "prepare");
        EXPECT_GT (output.getMagnitude (firstSound, 1), 0.0f) << (byReset ? "reset" : "prepare");
    }
}

} // namespace
