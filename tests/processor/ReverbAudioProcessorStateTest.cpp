/*
 * Tests how the reverb processor saves and restores its state as host sessions and as presets, and
 * which preset it starts on. Each test builds processors with `makeProcessor` inside a fixture
 * that points HOME and the factory preset root at a temporary folder, then writes any factory
 * presets the test needs. A host save is 121 bytes without a current preset and 129 with the
 * category and name hashes appended. The size cases trace how many bytes a restore must receive
 * before the values, the bus mode and the preset lookup are each taken.
 */
#include "DefaultState.h"
#include "ParameterTable.h"
#include "PresetTestSupport.h"
#include "ReverbAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using Values = StateChunk::Values;

/** A processor whose preset folders are temporary: the user's application data under a redirected HOME, the
    factory root through its environment variable. */
class ProcessorState : public testing::Test
{
protected:
    std::unique_ptr<ReverbAudioProcessor> makeProcessor() const { return std::make_unique<ReverbAudioProcessor>(); }

    /** A headered factory preset whose parameter values all equal value. */
    void writeFactoryPreset (const juce::String& relativePath, float value) const
    {
        // Every parameter is set to `value`, so the values a processor shows reveal whether this
        // preset was loaded.
        auto bytes = makePresetState (value);
        PresetLibrary::addFileHeader (bytes);
        // The factory root lists presets from its "Factory Presets" subfolder.
        writeBytes (factoryPresets.getChildFile (relativePath + ".halvanepreset"), bytes);
    }

    // Reads the normalised values in parameter index order, one for each slot of `Values`.
    static Values valuesOf (const ReverbAudioProcessor& processor)
    {
        Values values;
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = processor.getParameters()[(int) i]->getValue();
        return values;
    }

    static void setAll (ReverbAudioProcessor& processor, float value)
    {
        for (auto* parameter : processor.getParameters())
            parameter->setValue (value);
    }

    static juce::MemoryBlock hostState (const ReverbAudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.saveState (state, false);
        return state;
    }

    // The built-in default's parameter values are the leading bytes of `DefaultState`, copied in
    // the chunk's float layout.
    static Values defaultStateValues()
    {
        Values values;
        std::memcpy (values.data(), DefaultState::bytes(), sizeof (values));
        return values;
    }

    TemporaryFolder temp;
    // Redirecting HOME keeps the user's application data, and any folders it creates, inside the
    // temporary folder.
    ScopedEnvironmentVariable home{ "HOME", (temp / "home").getFullPathName() };
    ScopedEnvironmentVariable factoryRoot{ "HALVANE_FACTORY_PRESETS_DIR", (temp / "factory").getFullPathName() };
    juce::File factoryPresets = temp / "factory/Factory Presets";
    juce::File userPresets = temp / "home/.config/Ostbrunna/Halvane/User Presets";
};

TEST_F (ProcessorState, StartsOnTheBuiltInDefaultWithoutAFactoryPreset)
{
    // Only "Small Hall" exists, so the startup preset "Medium Hall" is absent and the processor
    // must fall back to the built-in default.
    writeFactoryPreset ("01_Hall/01_Small Hall", 0.25f);
    const auto processor = makeProcessor();

    EXPECT_EQ (valuesOf (*processor), defaultStateValues());
    EXPECT_EQ (processor->getParameters()[ParameterIndex::preDelay]->getValue(), 0.06658865f);
    EXPECT_EQ (processor->getParameters()[ParameterIndex::reverbType]->getValue(), 0.5f);
    EXPECT_EQ (processor->getParameters()[ParameterIndex::dry]->getValue(), 0.89999986f);
    EXPECT_EQ (processor->getParameters()[ParameterIndex::wet]->getValue(), 0.7200002f);
    EXPECT_EQ (processor->eqPage.load(), 0);
    EXPECT_FALSE (processor->busMode.load());

    // Without the file, the current preset keeps the name "Medium Hall" but is not valid, so the
    // host state carries no hashes and stays at 121 bytes.
    const auto current = processor->presetLibrary.getCurrentPreset();
    EXPECT_FALSE (current.valid);
    EXPECT_EQ (current.name, "Medium Hall");
    EXPECT_EQ (hostState (*processor).getSize(), 121u);
    EXPECT_FALSE ((temp / "home").exists()) << "loading creates no folders";
}

TEST_F (ProcessorState, StartsOnTheFactoryMediumHallAndNamesItInHostState)
{
    // With "Medium Hall" present, its values (all 0.25) are loaded at startup and its hashes are
    // appended to the host state.
    writeFactoryPreset ("01_Hall/03_Medium Hall", 0.25f);
    const auto processor = makeProcessor();

    Values expected;
    expected.fill (0.25f);
    EXPECT_EQ (valuesOf (*processor), expected);

    const auto state = hostState (*processor);
    ASSERT_EQ (state.getSize(), 129u);
    const auto* bytes = static_cast<const char*> (state.getData());
    // The category is hashed from the folder name and the preset from the file name, both without
    // their numeric prefixes.
    EXPECT_EQ ((juce::int32) juce::ByteOrder::littleEndianInt (bytes + 121), presetNameHash ("Hall"));
    EXPECT_EQ ((juce::int32) juce::ByteOrder::littleEndianInt (bytes + 125), presetNameHash ("Medium Hall"));
}

TEST_F (ProcessorState, HostStateRestoresIdenticallyInAFreshInstanceWithItsPreset)
{
    writeFactoryPreset ("01_Hall/03_Medium Hall", 0.25f);
    writeFactoryPreset ("01_Hall/04_Large Hall", 0.5f);
    const auto first = makeProcessor();
    // Category 0, preset 1 is the second "Hall" preset written, "Large Hall", as the restored name
    // below confirms.
    ASSERT_TRUE (first->presetLibrary.selectPreset (0, 1));
    setAll (*first, 0.875f);
    first->eqPage = 1;
    first->busMode = true;
    const auto saved = hostState (*first);

    const auto second = makeProcessor();
    second->setStateInformation (saved.getData(), (int) saved.getSize());

    // A fresh instance given the saved chunk must save byte for byte the same chunk, including the
    // EQ page, the bus mode and the hashes.
    EXPECT_EQ (hostState (*second), saved);
    EXPECT_EQ (second->presetLibrary.getCurrentPreset().name, "Large Hall");
    EXPECT_TRUE (second->presetLibrary.getCurrentPreset().valid);
}

TEST_F (ProcessorState, HostChunkNamingNoListedPresetKeepsItsValuesButNoCurrentPreset)
{
    writeFactoryPreset ("01_Hall/03_Medium Hall", 0.25f);
    const auto processor = makeProcessor();
    juce::MemoryBlock chunk;
    Values values;
    values.fill (0.5f);
    // The hashes name no listed preset, so the values still apply while the current preset becomes
    // invalid and later saves drop the hashes.
    StateChunk::append (chunk, values, 0, false, PresetHashes{ presetNameHash ("Hall"), presetNameHash ("Gone") });

    processor->setStateInformation (chunk.getData(), (int) chunk.getSize());

    EXPECT_EQ (valuesOf (*processor), values);
    EXPECT_FALSE (processor->presetLibrary.getCurrentPreset().valid);
    EXPECT_EQ (hostState (*processor).getSize(), 121u);
}

// Expectations for one restore size: whether the values and EQ page are taken, whether the chunk
// reaches the bus mode byte, and whether it reaches the hash bytes so a preset lookup is tried.
struct RestoreCase
{
    int size;
    bool applied;
    bool busModeFromChunk;
    bool lookup;
};

class ProcessorChunkSize : public ProcessorState, public testing::WithParamInterface<RestoreCase>
{
protected:
    /** A 200-byte source: values 0.5, EQ page 1, bus mode on, naming "Hall"/"Medium Hall", then filler. */
    static juce::MemoryBlock source()
    {
        Values values;
        values.fill (0.5f);
        juce::MemoryBlock chunk;
        StateChunk::append (chunk, values, 1, true,
                            PresetHashes{ presetNameHash ("Hall"), presetNameHash ("Medium Hall") });
        // 129 bytes of chunk plus 71 filler bytes give the 200-byte source.
        chunk.append (makeCountingBytes (71).getData(), 71);
        return chunk;
    }

    /** A processor on values 0.25, EQ page 0, bus mode off, with "Large Hall" current. */
    std::unique_ptr<ReverbAudioProcessor> prepared()
    {
        // Both presets hold 0.125, which differs from the 0.25 set below and the 0.5 in the chunk.
        writeFactoryPreset ("01_Hall/03_Medium Hall", 0.125f);
        writeFactoryPreset ("01_Hall/04_Large Hall", 0.125f);
        auto processor = makeProcessor();
        setAll (*processor, 0.25f);
        processor->presetLibrary.selectPreset (0, 1);
        return processor;
    }
};

TEST_P (ProcessorChunkSize, AsHostState)
{
    const auto& c = GetParam();
    const auto processor = prepared();
    // Bus mode starts on, so a host restore that applies the chunk but stops before its bus mode
    // byte shows up as off.
    processor->busMode = true;

    // Only the first `c.size` bytes are offered, which simulates a truncated chunk; -1 checks that
    // a negative size is refused.
    processor->setStateInformation (source().getData(), c.size);

    Values expected;
    expected.fill (c.applied ? 0.5f : 0.25f);
    EXPECT_EQ (valuesOf (*processor), expected);
    EXPECT_EQ (processor->eqPage.load(), c.applied ? 1 : 0);
    EXPECT_EQ (processor->busMode.load(), !c.applied || c.busModeFromChunk);

    const auto current = processor->presetLibrary.getCurrentPreset();
    // The "Medium Hall" hash lies in bytes 125 to 128, so only 129 or more bytes can match it. At
    // 122 to 128 bytes the lookup runs on a cut-short hash, leaves the name "Large Hall" and makes
    // the preset invalid.
    const bool fullHashes = c.size >= 129;
    EXPECT_EQ (current.name, c.lookup && fullHashes ? "Medium Hall" : "Large Hall");
    EXPECT_EQ (current.valid, !c.lookup || fullHashes) << "a cut-short hash matches nothing";
}

TEST_P (ProcessorChunkSize, AsPresetState)
{
    const auto& c = GetParam();
    const auto processor = prepared();

    // Restoring as a preset takes the values and EQ page but leaves the bus mode and the current
    // preset alone.
    processor->restoreState (source().getData(), c.size, true);

    Values expected;
    expected.fill (c.applied ? 0.5f : 0.25f);
    EXPECT_EQ (valuesOf (*processor), expected);
    EXPECT_EQ (processor->eqPage.load(), c.applied ? 1 : 0);
    EXPECT_FALSE (processor->busMode.load()) << "a preset never sets the bus mode";
    EXPECT_EQ (processor->presetLibrary.getCurrentPreset().name, "Large Hall");
    EXPECT_TRUE (processor->presetLibrary.getCurrentPreset().valid);
}

// Sizes 107/108, 120/121 and 121/122 mark the boundaries: values and page, then the bus mode byte,
// then the first hash byte.
INSTANTIATE_TEST_SUITE_P (
    Sizes, ProcessorChunkSize,
    testing::Values (RestoreCase{ -1, false, false, false }, RestoreCase{ 0, false, false, false },
                     RestoreCase{ 1, false, false, false }, RestoreCase{ 107, false, false, false },
                     RestoreCase{ 108, true, false, false }, RestoreCase{ 109, true, false, false },
                     RestoreCase{ 120, true, false, false }, RestoreCase{ 121, true, true, false },
                     RestoreCase{ 122, true, true, true }, RestoreCase{ 129, true, true, true },
                     RestoreCase{ 200, true, true, true }),
    [] (const auto& sizeCase)
    { return sizeCase.param.size < 0 ? std::string ("negative") : "bytes" + std::to_string (sizeCase.param.size); });

// While bus mode is on, a preset restore keeps the current dry and wet levels. Once bus mode is
// off, it takes them from the preset too.
TEST_F (ProcessorState, PresetKeepsDryAndWetWhileTheBusModeIsOn)
{
    const auto processor = makeProcessor();
    setAll (*processor, 0.25f);
    const auto preset = makePresetState (0.5f);

    processor->busMode = true;
    processor->restoreState (preset.getData(), (int) preset.getSize(), true);

    Values expected;
    expected.fill (0.5f);
    expected[ParameterIndex::dry] = 0.25f;
    expected[ParameterIndex::wet] = 0.25f;
    EXPECT_EQ (valuesOf (*processor), expected);

    processor->busMode = false;
    processor->restoreState (preset.getData(), (int) preset.getSize(), true);
    expected.fill (0.5f);
    EXPECT_EQ (valuesOf (*processor), expected);
}

// NaN is not finite, so restore replaces each value with that parameter's normalised default from
// `ParameterTable`.
TEST_F (ProcessorState, NonFiniteValuesRestoreAsTheTableDefault)
{
    const auto processor = makeProcessor();
    Values values;
    values.fill (std::numeric_limits<float>::quiet_NaN());
    juce::MemoryBlock chunk;
    StateChunk::append (chunk, values, 0, false, std::nullopt);

    processor->restoreState (chunk.getData(), (int) chunk.getSize(), true);

    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ (processor->getParameters()[(int) i]->getValue(), ParameterTable[i].getNormalisedDefault()) << i;
}

// The state is appended after the 10 bytes already in the block rather than replacing them, and a
// fresh processor writes exactly the built-in default bytes.
TEST_F (ProcessorState, SaveAppendsAfterExistingContent)
{
    const auto processor = makeProcessor();
    auto block = makeCountingBytes (10);

    processor->saveState (block, true);

    ASSERT_EQ (block.getSize(), 10u + 121u);
    EXPECT_EQ (juce::MemoryBlock (block.getData(), 10), makeCountingBytes (10));
    EXPECT_EQ (std::memcmp (block.begin() + 10, DefaultState::bytes(), DefaultState::size), 0);
}

TEST_F (ProcessorState, EveryRestoreSendsAChangeMessageAndCorruptOnesDoNot)
{
    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } counter;

    const auto processor = makeProcessor();
    // Clears any messages already pending before the listener is added, so only the restores below
    // are counted.
    processor->dispatchPendingMessages();
    processor->addChangeListener (&counter);

    processor->restoreState (DefaultState::bytes(), (int) DefaultState::size, true);
    processor->dispatchPendingMessages();
    // 107 bytes is one short of the values and page, so this restore is rejected and must send no
    // change message; the count stays at 1.
    processor->setStateInformation (DefaultState::bytes(), 107);
    processor->dispatchPendingMessages();

    EXPECT_EQ (counter.count, 1);
    processor->removeChangeListener (&counter);
}
} // namespace
