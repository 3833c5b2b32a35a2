// The factory set as the build writes it: read back through the preset library, the way the plug-in reads it.
#include "DefaultState.h"
#include "ParameterTable.h"
#include "PresetLibrary.h"
#include "PresetMeasurement.h"
#include "ScopedTestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace
{
// One factory preset as the library hands it out: its category, its name and its raw state bytes.
struct ReadPreset
{
    juce::String category;
    juce::String name;
    juce::MemoryBlock state;

    // Treats the start of the state as an array of floats indexed by parameter index; the 121
    // bytes leave room for 30 four-byte values before the single byte at offset 120.
    float value (int index) const { return static_cast<const float*> (state.getData())[index]; }
    // The stored value is normalised; real maps it through the parameter's table row into its own
    // units, such as seconds of decay.
    float real (int index) const { return ParameterTable[(size_t) index].denormalise (value (index)); }
};

class FactoryPresets : public testing::Test
{
protected:
    // Loads every preset in every category once before each test; a failed assertion here stops
    // the test body from running.
    void SetUp() override
    {
        const juce::File factoryRoot = juce::File (HALVANE_FACTORY_PRESETS_DIR).getParentDirectory();
        ASSERT_TRUE (factoryRoot.getChildFile ("Factory Presets").isDirectory()) << "the build writes the set";

        // The user root points into the empty temporary folder, so only the presets the build
        // wrote are read.
        const PresetLibrary library (AppDataFolder ("Halvane", factoryRoot, temp / "user"));
        for (const auto& category : library.getCategories())
        {
            folderNames.add (category.folderName);
            for (const auto& entry : category.presets)
            {
                auto state = library.loadPresetData (category.index, entry.presetIndex);
                ASSERT_NE (state, nullptr) << entry.path;
                // Every state must be exactly 121 bytes, which is what value() and the byte at
                // offset 120 rely on.
                ASSERT_EQ (state->getSize(), 121u) << entry.path;
                presets.push_back ({ category.name, entry.name, *state });
            }
        }
    }

    // Linear search returning the first preset with that name, or nullptr when none matches.
    const ReadPreset* named (const juce::String& name) const
    {
        for (const auto& preset : presets)
            if (preset.name == name)
                return &preset;
        return nullptr;
    }

    // Returns copies in load order; an unknown category gives an empty vector.
    std::vector<ReadPreset> inCategory (const juce::String& category) const
    {
        std::vector<ReadPreset> found;
        for (const auto& preset : presets)
            if (preset.category == category)
                found.push_back (preset);
        return found;
    }

    TemporaryFolder temp;
    juce::StringArray folderNames;
    std::vector<ReadPreset> presets;
};

TEST_F (FactoryPresets, HoldAtLeastFourCategoriesAndTwentyPresetsWithSortPrefixes)
{
    // One of the folders is "User Presets", so one is subtracted before counting the factory
    // categories.
    EXPECT_GE (folderNames.size() - 1, 4);
    EXPECT_GE (presets.size(), 20u);

    for (const auto& folder : folderNames)
        EXPECT_TRUE (folder == "User Presets" || folder.initialSectionContainingOnly ("0123456789").isNotEmpty())
            << folder;
    for (const auto& preset : presets)
        EXPECT_NE (preset.name, "Unknown name");
}

TEST_F (FactoryPresets, MediumHallIsTheBuiltInDefaultState)
{
    const auto halls = inCategory ("Hall");
    const auto mediumHall = std::find_if (halls.begin(), halls.end(), [] (auto& p) { return p.name == "Medium Hall"; });

    ASSERT_NE (mediumHall, halls.end());
    // Only the first DefaultState::size bytes are compared; the trailing byte is checked on its
    // own below.
    EXPECT_EQ (juce::MemoryBlock (mediumHall->state.getData(), DefaultState::size),
               juce::MemoryBlock (DefaultState::bytes(), DefaultState::size));
    EXPECT_EQ (mediumHall->state[120], 0) << "no bus mode";
}

TEST_F (FactoryPresets, NoTwoShareReverbTypeDecayPreDelayAndDamping)
{
    std::set<std::tuple<float, float, float, float>> seen;
    for (const auto& preset : presets)
    {
        // The key uses the raw normalised floats, so two presets clash only when all four values
        // are bit-for-bit equal; insert reports false for a repeat.
        const auto key =
            std::make_tuple (preset.value (ParameterIndex::reverbType), preset.value (ParameterIndex::decay),
                             preset.value (ParameterIndex::preDelay), preset.value (ParameterIndex::damping));
        EXPECT_TRUE (seen.insert (key).second) << preset.category << "/" << preset.name;
    }
}

TEST_F (FactoryPresets, EveryRoomDecaysFasterThanEveryHall)
{
    const auto rooms = inCategory ("Room");
    const auto halls = inCategory ("Hall");
    ASSERT_FALSE (rooms.empty());
    ASSERT_FALSE (halls.empty());

    // Every pair is compared, so the longest room must still be shorter than the shortest hall.
    for (const auto& room : rooms)
        for (const auto& hall : halls)
            EXPECT_LT (room.real (ParameterIndex::decay), hall.real (ParameterIndex::decay))
                << room.name << " against " << hall.name;
}

TEST_F (FactoryPresets, ChoicesAndSwitchesHoldWholeValues)
{
    for (const auto& preset : presets)
    {
        for (const auto& row : ParameterTable)
        {
            // Only choices and switches are checked; a value such as 2.0 passes, while 1.5 would
            // mean a preset stored a position between two choices.
            if (row.kind == ParameterKind::Continuous)
                continue;

            const auto real = preset.real (row.index);
            EXPECT_EQ (real, std::round (real)) << preset.name << " " << row.name;
        }
        // No factory preset may load with bypass engaged.
        EXPECT_EQ (preset.value (ParameterIndex::bypass), 0.0f) << preset.name;
    }
}
// Each preset rendered through the processor at 48 kHz. Every one renders finite, keeps a -20 dBFS RMS burst below
// -1 dBFS and sits within 3 dB of "Medium Hall"'s full-mix loudness, so that clicking through the set neither jumps
// nor clips; and the names keep their promises, measured: a "Plate" is dense within a few milliseconds, sizes grow
// in reverberation time, every room is shorter than "Medium Hall", and "Bright" is brighter than its plain sibling.
TEST_F (FactoryPresets, SoundAsTheirNamesPromise)
{
    const ReadPreset* mediumHall = named ("Medium Hall");
    ASSERT_NE (mediumHall, nullptr);
    // The loudness of every preset's burst is judged against this one value, within 3 dB either
    // way.
    const double referenceLufs = PresetMeasurement::measureBurst (mediumHall->state, false).mixLufs;

    std::map<juce::String, PresetMeasurement::ImpulseFigures> impulses;
    // Impulse measurements are cached by preset name, so a preset compared several times is
    // rendered once; finiteness is checked only when it is first measured.
    const auto impulse = [&] (const ReadPreset& preset) -> const PresetMeasurement::ImpulseFigures&
    {
        auto found = impulses.find (preset.name);
        if (found == impulses.end())
        {
            found = impulses.emplace (preset.name, PresetMeasurement::measureImpulse (preset.state)).first;
            EXPECT_TRUE (found->second.finite) << preset.name;
        }
        return found->second;
    };

    for (const auto& preset : presets)
    {
        const auto burst = PresetMeasurement::measureBurst (preset.state, false);
        EXPECT_TRUE (burst.finite) << preset.name;
        EXPECT_LE (burst.peakDbfs, -1.0) << preset.name;
        EXPECT_NEAR (burst.mixLufs, referenceLufs, 3.0) << preset.name;

        if (preset.name.contains ("Plate"))
        {
            // Echo density is required to build within 10 ms for every preset whose name contains
            // "Plate".
            EXPECT_LE (impulse (preset).echoDensityMs, 10.0) << preset.name;
        }
        if (preset.name.contains ("Room"))
        {
            // Rooms are compared on the mid band's T30 against "Medium Hall" alone.
            EXPECT_LT (impulse (preset).mid.t30, impulse (*mediumHall).mid.t30) << preset.name;
        }
    }

    // One named claim about a pair of presets: the greater one must be either brighter or longer
    // than the lesser.
    struct Promise
    {
        const char* lesser;
        const char* greater;
        bool brighter; // false: longer
    };
    for (const auto& p : { Promise{ "Small Hall", "Medium Hall", false }, Promise{ "Medium Hall", "Large Hall", false },
                           Promise{ "Small Room", "Medium Room", false }, Promise{ "Medium Room", "Large Room", false },
                           Promise{ "Medium Hall", "Bright Hall", true }, Promise{ "Bloom", "Bright Bloom", true } })
    {
        const ReadPreset* lesser = named (p.lesser);
        const ReadPreset* greater = named (p.greater);
        ASSERT_TRUE (lesser != nullptr && greater != nullptr) << p.lesser << ", " << p.greater;
        const auto& a = impulse (*lesser);
        const auto& b = impulse (*greater);
        // Brighter has to hold on both measures of the tail at once: a higher spectral centroid
        // and a higher high-frequency tilt.
        if (p.brighter)
        {
            EXPECT_GT (b.tail.centroidHz, a.tail.centroidHz) << p.greater << " against " << p.lesser;
            EXPECT_GT (b.tail.highFrequencyTiltDb, a.tail.highFrequencyTiltDb) << p.greater << " against " << p.lesser;
        }
        else
        {
            // Longer is judged on the mid band's T30, so "Large Hall" must ring past "Medium
            // Hall", which must ring past "Small Hall".
            EXPECT_GT (b.mid.t30, a.mid.t30) << p.greater << " against " << p.lesser;
        }
    }
}
} // namespace
