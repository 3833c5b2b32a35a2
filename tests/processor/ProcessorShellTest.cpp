/*
 * Checks the host-facing surface of ReverbAudioProcessor without running audio. That covers the
 * fixed answers about name, MIDI, programs and buses, the parameters registered from
 * ParameterTable with their text conversions, the accepted channel layouts, and the AAX plug-in
 * IDs for each main bus configuration. Each test gets a new processor from the fixture, so a
 * parameter changed in one test does not reach another.
 */
#include "ParameterTable.h"
#include "ReverbAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
// Packs four characters into a 32-bit code with the first in the top byte, so code ("jcaa") and
// code ("jcab") differ only in the lowest byte.
juce::int32 code (const char* c)
{
    return (juce::int32 (c[0]) << 24) | (juce::int32 (c[1]) << 16) | (juce::int32 (c[2]) << 8) | juce::int32 (c[3]);
}

class ProcessorShell : public testing::Test
{
protected:
    ReverbAudioProcessor processor;
};

TEST_F (ProcessorShell, AnswersTheHostsQuestions)
{
    EXPECT_EQ (processor.getName(), "Halvane");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    EXPECT_EQ (processor.getEqPage(), 0);
    EXPECT_FALSE (processor.getBusMode());
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
}

TEST_F (ProcessorShell, RegistersTheTableAsPlainUnitParameters)
{
    const auto& parameters = processor.getParameters();
    // There is one parameter per table row, in table order, so parameter i must come from row i.
    ASSERT_EQ (parameters.size(), numParameters);

    for (int i = 0; i < numParameters; ++i)
    {
        const auto& row = ParameterTable[(size_t) i];
        // Every row, switches and choice types included, is registered as a float parameter over 0
        // to 1 with no interval and no skew.
        auto* parameter = dynamic_cast<juce::AudioParameterFloat*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterIndex(), i);
        // The ID is the row name lowercased, with spaces and slashes kept, as er/lr mix shows.
        EXPECT_EQ (parameter->getParameterID(), juce::String (row.name).toLowerCase());
        // 100 is a maximum length long enough to return the full name.
        EXPECT_EQ (parameter->getName (100), row.name);
        EXPECT_EQ (parameter->range.start, 0.0f);
        EXPECT_EQ (parameter->range.end, 1.0f);
        EXPECT_EQ (parameter->range.interval, 0.0f);
        EXPECT_EQ (parameter->range.skew, 1.0f);
        // Compared through the base-class interface against the row's normalised default.
        EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (parameter)->getDefaultValue(),
                   row.getNormalisedDefault());
        EXPECT_EQ (parameter->getLabel(), row.unit);

        // Switches and types are lists of states to hosts; continuous rows are not.
        const auto discrete = row.kind != ParameterKind::Continuous;
        EXPECT_EQ (parameters[i]->isDiscrete(), discrete) << row.name;
        EXPECT_EQ (parameters[i]->isBoolean(), row.kind == ParameterKind::Switch) << row.name;
        // Discrete rows report their number of choices as steps, while continuous rows keep the
        // framework's default step count.
        EXPECT_EQ (parameters[i]->getNumSteps(),
                   discrete ? row.getNumChoices() : juce::AudioProcessor::getDefaultNumParameterSteps())
            << row.name;
    }

    // Concrete counts: five pre-EQ types, three reverb types, and a two-state bypass switch.
    EXPECT_EQ (parameters[ParameterIndex::preEqType]->getNumSteps(), 5);
    EXPECT_EQ (parameters[ParameterIndex::reverbType]->getNumSteps(), 3);
    EXPECT_EQ (parameters[ParameterIndex::bypass]->getNumSteps(), 2);
    EXPECT_EQ (parameters[ParameterIndex::reverbType]->getAllValueStrings(),
               juce::StringArray ({ "LARGE", "MEDIUM", "SMALL" }));

    // Index 18 is named directly, so the ID is checked for a name that contains a slash.
    EXPECT_EQ (parameters[18]->getName (100), "ER/LR Mix");
    EXPECT_EQ (dynamic_cast<juce::AudioParameterFloat*> (parameters[18])->getParameterID(), "er/lr mix");
}

// Steps are for hosts' lists only: what a host or a stored state sends between them is kept as it came.
TEST_F (ProcessorShell, ParametersKeepInBetweenValuesAndTheirTexts)
{
    auto* reverbType = processor.getParameters()[ParameterIndex::reverbType];
    // 0.7 lies between two of the three choice points. The stored value stays 0.7 while its text
    // names MEDIUM.
    reverbType->setValue (0.7f);
    EXPECT_EQ (reverbType->getValue(), 0.7f);
    EXPECT_EQ (reverbType->getCurrentValueAsText(), "MEDIUM");

    auto* decay = processor.getParameters()[ParameterIndex::decay];
    decay->setValue (0.0719679f);
    // 0.0719679 reads as 1.80 s, and 1.0 as the 25 s maximum.
    EXPECT_EQ (decay->getCurrentValueAsText(), "1.80 s");
    EXPECT_EQ (decay->getText (1.0f, 0), "25.00 s");
    // With a length limit of 4, the text is cut to 25.0 and loses the unit.
    EXPECT_EQ (decay->getText (1.0f, 4), "25.0");

    // A typed text gives its value; one that names none gives the current value, so the parameter stays.
    EXPECT_FLOAT_EQ (decay->getValueForText ("1800 ms"), ParameterTable[ParameterIndex::decay].normalise (1.8f));
    EXPECT_EQ (decay->getValueForText ("soon"), 0.0719679f);
    EXPECT_EQ (reverbType->getValueForText ("SMALL"), 1.0f);
    // HUGE names no choice, so the current 0.7 comes back.
    EXPECT_EQ (reverbType->getValueForText ("HUGE"), 0.7f);
}

TEST_F (ProcessorShell, DenormalisedValueReadsTheHostParameter)
{
    processor.getParameters()[0]->setValueNotifyingHost (0.5f);
    // Half way, parameter 0 reads as 150 and parameter 22 as -48 in their plain units.
    EXPECT_FLOAT_EQ (processor.getDenormalisedValue (0), 150.0f);
    processor.getParameters()[22]->setValueNotifyingHost (0.5f);
    EXPECT_FLOAT_EQ (processor.getDenormalisedValue (22), -48.0f);
}

// Channel sets, not counts: two channels that are not left and right are no stereo pair.
TEST_F (ProcessorShell, AcceptsOnlyMonoStereoAndMonoToStereo)
{
    using Set = juce::AudioChannelSet;
    // Builds a two-channel set from named channels, so a set can have two channels without being
    // left and right.
    const auto pair = [] (juce::AudioChannelSet::ChannelType a, juce::AudioChannelSet::ChannelType b) {
        return Set::channelSetWithChannels ({ a, b });
    };
    const auto centreAndLfe = pair (Set::centre, Set::LFE);
    const auto surroundPair = pair (Set::leftSurround, Set::rightSurround);
    const auto sidePair = pair (Set::leftSurroundSide, Set::rightSurroundSide);
    // Only mono to mono, mono to stereo and stereo to stereo are accepted. Sets of one or two
    // discrete channels fail even though the count matches.
    const struct
    {
        Set in, out;
        bool accepted;
    } cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::mono(), Set::stereo(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::stereo(), Set::disabled(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::discreteChannels (6), Set::discreteChannels (6), false },
        { centreAndLfe, centreAndLfe, false },
        { Set::stereo(), centreAndLfe, false },
        { surroundPair, surroundPair, false },
        { Set::mono(), surroundPair, false },
        { sidePair, sidePair, false },
        { Set::discreteChannels (2), Set::discreteChannels (2), false },
        { Set::mono(), Set::discreteChannels (2), false },
        { Set::discreteChannels (1), Set::discreteChannels (1), false },
        { Set::discreteChannels (1), Set::stereo(), false },
    };

    for (const auto& c : cases)
    {
        // Each case is a fresh layout with exactly one input bus and one output bus.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST_F (ProcessorShell, AaxIdsNameTheThreeConfigurations)
{
    using Set = juce::AudioChannelSet;
    // Each of the three accepted layouts gets its own code.
    EXPECT_EQ (processor.getAAXPluginIDForMainBusConfig (Set::mono(), Set::mono(), false), code ("jcaa"));
    EXPECT_EQ (processor.getAAXPluginIDForMainBusConfig (Set::mono(), Set::stereo(), false), code ("jcab"));
    EXPECT_EQ (processor.getAAXPluginIDForMainBusConfig (Set::stereo(), Set::stereo(), false), code ("jcac"));

    // Everything else is the framework's own numbering.
    const juce::AudioProcessor& base = processor;
    // The qualified call skips virtual dispatch and runs the base implementation, giving the
    // framework's ID to compare against.
    const auto frameworkDefault = [&] (const Set& in, const Set& out, bool audioSuite)
    { return base.juce::AudioProcessor::getAAXPluginIDForMainBusConfig (in, out, audioSuite); };

    // Stereo to mono is not an accepted layout, but it still gets an ID: the framework's.
    EXPECT_EQ (processor.getAAXPluginIDForMainBusConfig (Set::stereo(), Set::mono(), false),
               frameworkDefault (Set::stereo(), Set::mono(), false));
    // With audioSuite set, even mono to mono and stereo to stereo fall back to the framework's
    // numbering.
    for (const auto& [in, out] : { std::pair{ Set::mono(), Set::mono() }, std::pair{ Set::stereo(), Set::stereo() } })
        EXPECT_EQ (processor.getAAXPluginIDForMainBusConfig (in, out, true), frameworkDefault (in, out, true));
}

} // namespace
