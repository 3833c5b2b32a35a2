// The audio road as a host hears it through the loaded VST3 and VST plug-ins.
#include "TestHost.h"

#include "BufferChecks.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// Positions in the plug-in's parameter list, restated from the host's side.
constexpr int preDelayIndex = 0;
constexpr int dryIndex = 19;
constexpr int wetIndex = 20;
constexpr int bypassIndex = 25;

using Set = juce::AudioChannelSet;

class LoadedPluginAudio : public testing::TestWithParam<TestHost::Format>
{
protected:
    void load (const Set& in, const Set& out)
    {
        juce::String error;
        plugin = host.load (GetParam(), 48000.0, 512, error);
        ASSERT_NE (plugin, nullptr) << error;
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (in);
        layout.outputBuses.add (out);
        ASSERT_TRUE (plugin->setBusesLayout (layout));
        plugin->prepareToPlay (48000.0, 512);
    }

    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        plugin->processBlock (buffer, midi);
    }

    void set (int index, float value) { plugin->getParameters()[index]->setValue (value); }

    TestHost host;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST_P (LoadedPluginAudio, BypassAboveHalfGivesTheDryInput)
{
    for (const auto& [bypass, bypassed] : { std::pair{ 0.51f, true }, std::pair{ 0.5f, false } })
    {
        load (Set::stereo(), Set::stereo());
        auto warmUp = noise (2, 512, 1);
        process (warmUp);

        set (bypassIndex, bypass);
        const auto input = noise (2, 512, 2);
        auto buffer = input;
        process (buffer);

        const bool dry (sameSamples (buffer, input, 256));
        EXPECT_EQ (dry, bypassed) << "bypass " << bypass;
    }
}

TEST_P (LoadedPluginAudio, DryOnlyPassesTheInputAndWetAddsAReverb)
{
    load (Set::stereo(), Set::stereo());
    set (dryIndex, 1.0f);
    set (wetIndex, 0.0f);
    auto first = noise (2, 512, 3);
    process (first);
    const auto input = noise (2, 512, 4);
    auto buffer = input;
    process (buffer);
    EXPECT_TRUE (sameSamples (buffer, input));

    // Wet only: an impulse leaves a tail long after it.
    set (dryIndex, 0.0f);
    set (wetIndex, 1.0f);
    juce::AudioBuffer<float> impulse (2, 512);
    impulse.clear();
    process (impulse); // the glides settle
    impulse.setSample (0, 0, 1.0f);
    impulse.setSample (1, 0, 1.0f);
    process (impulse);
    float tail = 0.0f;
    for (int block = 0; block < 40; ++block)
    {
        impulse.clear();
        process (impulse);
        tail = juce::jmax (tail, impulse.getMagnitude (0, 512));
    }
    EXPECT_GT (tail, 1.0e-4f);
}

TEST_P (LoadedPluginAudio, MonoInFeedsBothStereoOutputs)
{
    load (Set::mono(), Set::stereo());
    for (int block = 0; block < 8; ++block)
    {
        auto buffer = noise (2, 512, 10 + block);
        process (buffer);
        // Spread and the folds keep the two sides apart, but both carry sound from the mono input.
        EXPECT_GT (buffer.getMagnitude (0, 0, 512), 0.0f);
        EXPECT_GT (buffer.getMagnitude (1, 0, 512), 0.0f);
    }
}

TEST_P (LoadedPluginAudio, HostBypassOfAMonoToStereoInsertIsHeardOnBothSides)
{
    load (Set::mono(), Set::stereo());
    auto* hostBypass = plugin->getBypassParameter();
    ASSERT_NE (hostBypass, nullptr);
    hostBypass->setValue (1.0f);

    // The bypass glides to the dry signal within the first block.
    auto glide = noise (2, 512, 4);
    process (glide);

    const auto input = noise (2, 512, 5);
    auto buffer = input;
    process (buffer);
    EXPECT_TRUE (sameSamples (buffer, firstChannelOf (input)));
}

/** Energy of the first difference: what a click adds to a signal. */
double highFrequencyEnergy (const juce::AudioBuffer<float>& buffer)
{
    double energy = 0.0;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 1; i < buffer.getNumSamples(); ++i)
        {
            const double step = buffer.getSample (c, i) - buffer.getSample (c, i - 1);
            energy += step * step;
        }
    return energy;
}

TEST_P (LoadedPluginAudio, HostBypassGlidesLikeTheOwnBypassAndLeavesNoStaleTail)
{
    // The same run twice: the bypass switched by the host, then by the plug-in's own parameter.
    double switchEnergy[2] = {};
    for (const bool byHost : { true, false })
    {
        load (Set::stereo(), Set::stereo());
        auto* bypass = byHost ? plugin->getBypassParameter() : plugin->getParameters()[bypassIndex];
        ASSERT_NE (bypass, nullptr);

        // A loud low tone with the reverb on it, then the switch in the middle of the stream.
        const auto tone = [] (int block)
        {
            juce::AudioBuffer<float> buffer (2, 512);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (c, i, 0.5f * std::sin (0.01f * (float) (block * 512 + i)));
            return buffer;
        };
        for (int block = 0; block < 40; ++block)
        {
            auto buffer = tone (block);
            process (buffer);
        }
        bypass->setValue (1.0f);
        auto afterSwitch = tone (40);
        process (afterSwitch);
        switchEnergy[byHost ? 0 : 1] = highFrequencyEnergy (afterSwitch);

        // Bypassed in silence for longer than the reverb of these settings lasts (about 2.5 s), then back: nothing
        // of the old sound returns.
        const auto silentBlocks = 5 * 48000 / 512;
        for (int block = 0; block < silentBlocks; ++block)
        {
            juce::AudioBuffer<float> silence (2, 512);
            silence.clear();
            process (silence);
        }
        bypass->setValue (0.0f);
        float returned = 0.0f;
        for (int block = 0; block < 8; ++block)
        {
            juce::AudioBuffer<float> silence (2, 512);
            silence.clear();
            process (silence);
            returned = std::max (returned, silence.getMagnitude (0, 512));
        }
        EXPECT_LT (returned, 1.0e-5f) << (byHost ? "host bypass" : "own bypass");
    }
    EXPECT_LE (switchEnergy[0], switchEnergy[1] * 1.001 + 1.0e-12);
}

TEST_P (LoadedPluginAudio, ARestoredSessionStartsOnItsSettingsInTheFirstBlock)
{
    // A session saved with no dry signal and 120 ms of pre-delay (0.4 of the 300 ms range), restored into a fresh
    // instance that starts elsewhere (Dry 90 %, 20 ms) while it is switched off, as a host opens a session; then
    // switched on. (JUCE's hosting skips a prepare at the rate and block size the plug-in already runs at.)
    load (Set::stereo(), Set::stereo());
    set (dryIndex, 0.0f);
    set (preDelayIndex, 0.4f);
    juce::MemoryBlock session;
    plugin->getStateInformation (session);

    load (Set::stereo(), Set::stereo());
    plugin->releaseResources();
    plugin->setStateInformation (session.getData(), (int) session.getSize());
    plugin->prepareToPlay (48000.0, 512);

    // Nothing until the first reflection, 4.3 ms behind the pre-delay: no dry signal, no glide from 20 ms.
    const int firstSound = 120 * 48 + (int) (0.0043 * 48000.0);
    juce::AudioBuffer<float> output (2, firstSound + 1);
    for (int start = 0; start < output.getNumSamples(); start += 512)
    {
        const int n = std::min (512, output.getNumSamples() - start);
        juce::AudioBuffer<float> block (2, n);
        block.clear();
        if (start == 0)
            for (int c = 0; c < 2; ++c)
                block.setSample (c, 0, 1.0f);
        process (block);
        for (int c = 0; c < 2; ++c)
            output.copyFrom (c, start, block, c, 0, n);
    }
    EXPECT_EQ (output.getMagnitude (0, firstSound), 0.0f);
    EXPECT_GT (output.getMagnitude (firstSound, 1), 0.0f);
}

INSTANTIATE_TEST_SUITE_P (Formats, LoadedPluginAudio, testing::Values (TestHost::Format::vst3, TestHost::Format::vst),
                          [] (const auto& formatInfo)
                          { return TestHost::formatName (formatInfo.param).toStdString(); });
} // namespace
