// What a real host sees of the built plug-ins, through JUCE's VST3 and VST 2.x hosting code.
#include "BufferChecks.h"
#include "LoadedPluginTest.h"

#include <gtest/gtest.h>

namespace
{
// The plug-in's table, restated from the host's side: names and normalised defaults.
const struct
{
    const char* name;
    float normalisedDefault;
} expectedParameters[] = {
    { "Pre-Delay", 0.06658865f },
    { "Pre EQ Bypass On/Off", 0.0f },
    { "Pre EQ Type", 0.5f },
    { "Pre EQ Freq", 0.010730478f },
    { "Pre EQ Q Factor", 0.06410259f },
    { "Pre EQ Gain", 0.40512735f },
    { "Post EQ Bypass On/Off", 0.0f },
    { "Post EQ Type", 0.5f },
    { "Post EQ Freq", 0.24974056f },
    { "Post EQ Q Factor", 0.025641039f },
    { "Post EQ Gain", 0.5897442f },
    { "Decay", 0.07196794f },
    { "Damping", 0.6909773f },
    { "Diffusion", 0.80031246f },
    { "Spread", 0.71087444f },
    { "Mod Rate", 0.032500055f },
    { "Mod Depth", 0.12037493f },
    { "Reverb Type", 0.5f },
    { "ER/LR Mix", 0.6204377f },
    { "Dry", 0.89999986f },
    { "Wet", 0.7200002f },
    { "Ducker On/Off", 0.0f },
    { "Ducker Threshold", 0.81757796f },
    { "Ducker Attack", 0.011434681f },
    { "Ducker Release", 0.018181741f },
    { "Bypass On/Off", 0.0f },
};

class LoadedPlugin : public LoadedPluginTest
{
};

TEST_P (LoadedPlugin, ReportsItsIdentity)
{
    const auto description = host.describe (GetParam());
    EXPECT_EQ (description.name, "Halvane");
    EXPECT_EQ (description.manufacturerName, "Ostbrunna");
    // VST 2.x carries the version as one number, which JUCE's host prints with four fields.
    EXPECT_EQ (description.version, isVst3() ? "1.0.3" : "1.0.3.0");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);

    EXPECT_EQ (plugin->getName(), "Halvane");
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    // JUCE's VST3 wrapper lists programs only when there is more than one.
    EXPECT_EQ (plugin->getNumPrograms(), isVst3() ? 0 : 1);
}

TEST_P (LoadedPlugin, AcceptsMonoStereoAndMonoToStereoLayouts)
{
    using Set = juce::AudioChannelSet;
    const struct
    {
        Set in, out;
        bool accepted;
        bool askedOfThePlugin; // VST 2.x hosting only compares channel counts with the plug-in's maximum
    } cases[] = {
        { Set::mono(), Set::mono(), true, false },     { Set::mono(), Set::stereo(), true, false },
        { Set::stereo(), Set::stereo(), true, false }, { Set::create5point1(), Set::create5point1(), false, false },
        { Set::stereo(), Set::mono(), false, true },
    };

    for (const auto& c : cases)
    {
        if (c.askedOfThePlugin && !isVst3())
            continue;

        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (plugin->checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST_P (LoadedPlugin, ExposesTheTwentySixParameters)
{
    auto parameters = plugin->getParameters();

    ASSERT_EQ (parameters.size(), 26);

    for (int i = 0; i < 26; ++i)
    {
        const auto& expected = expectedParameters[i];
        auto* parameter = parameters[i];
        auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter);
        ASSERT_NE (withId, nullptr);

        const auto lowerCaseName = juce::String (expected.name).toLowerCase();
        const auto expectedId =
            isVst3() ? juce::String ((juce::uint32) lowerCaseName.hashCode() & 0x7fffffffu) : juce::String (i);
        EXPECT_EQ (withId->getParameterID(), expectedId) << expected.name;

        if (isVst3())
        {
            EXPECT_EQ (parameter->getName (128), expected.name);
            EXPECT_NEAR (parameter->getDefaultValue(), expected.normalisedDefault, 1.0e-6f) << expected.name;
        }
        else
        {
            EXPECT_TRUE (juce::String (expected.name).startsWith (parameter->getName (128))) << expected.name;
        }

        EXPECT_TRUE (parameter->isAutomatable());

        // A plain 0..1 value: what goes in comes back.
        for (auto v : { 0.0f, 0.3f, 1.0f })
        {
            parameter->setValue (v);
            EXPECT_NEAR (parameter->getValue(), v, 1.0e-6f) << expected.name;
        }
    }
}

TEST_P (LoadedPlugin, TheHostsBypassIsBypassOnOff)
{
    auto* hostBypass = plugin->getBypassParameter();
    ASSERT_NE (hostBypass, nullptr);
    auto* ownBypass = plugin->getParameters()[25];

    // A VST3 host finds the plug-in's parameter flagged as the bypass; a VST 2.x host's soft bypass is a call of
    // its own, which the plug-in turns into its parameter.
    if (isVst3())
    {
        EXPECT_EQ (hostBypass, ownBypass);
    }

    for (const auto on : { 1.0f, 0.0f })
    {
        hostBypass->setValue (on);
        EXPECT_EQ (ownBypass->getValue(), on);
    }
}

TEST_P (LoadedPlugin, ProcessesABlock)
{
    plugin->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::Random random (1);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
            buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

    juce::MidiBuffer midi;
    plugin->processBlock (buffer, midi);

    EXPECT_TRUE (allFinite (buffer));

    plugin->releaseResources();
}

TEST_P (LoadedPlugin, GivesAndTakesItsState)
{
    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    plugin->setStateInformation (state.getData(), (int) state.getSize());
    juce::MemoryBlock again;
    plugin->getStateInformation (again);
    EXPECT_EQ (state, again);
}

INSTANTIATE_TEST_SUITE_P (Formats, LoadedPlugin, testing::Values (TestHost::Format::vst3, TestHost::Format::vst),
                          formatTestName);
} // namespace
