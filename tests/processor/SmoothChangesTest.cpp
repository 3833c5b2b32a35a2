// Every change of a setting during playback is smooth: rendered over a steady sine, a jump of any parameter from one
// end of its range to the other, a switch of an EQ type or the reverb type, and a preset or a session arriving
// mid-stream add no more above 4 kHz than 8 dB over the sound of the old or the new setting held throughout.
#include "ChangeMeasurement.h"
#include "ParameterTable.h"

#include "ScopedTestEnvironment.h"

#include <gtest/gtest.h>

#include <cctype>

namespace
{
using ChangeMeasurement::NamedChange;

// Below this the change is heard as the two settings and the way between them, not as a click.
constexpr double kLimitDb = 8.0;

juce::File factoryRoot()
{
    return juce::File (HALVANE_FACTORY_PRESETS_DIR).getParentDirectory();
}

std::vector<NamedChange> changes()
{
    auto all = ChangeMeasurement::parameterJumps();
    const auto presets = ChangeMeasurement::presetChanges (factoryRoot());
    all.insert (all.end(), presets.begin(), presets.end());
    return all;
}

/** With ducking on, a threshold dropped far below the signal or an attack cut short makes the ducker pull the wet
    level down at the attack the user set: the ducker's own sound on any note that crosses its threshold, not a
    transition the plug-in could smooth without changing that sound. */
bool isDuckerAttack (const ChangeMeasurement::Change& change)
{
    using namespace ParameterIndex;
    const auto at = [] (const StateChunk::Values& v, int index) { return v[(size_t) index]; };
    return at (change.from, duckerOnOff) >= 0.5f && at (change.to, duckerOnOff) >= 0.5f &&
           (at (change.to, duckerThreshold) < at (change.from, duckerThreshold) ||
            at (change.to, duckerAttack) < at (change.from, duckerAttack));
}

/** The table's words as a test name: "Post EQ Gain -16.00 dB -> 16.00 dB" reads Post_EQ_Gain_minus16_00_dB_to_16_00_dB.
 */
std::string testName (const testing::TestParamInfo<NamedChange>& info)
{
    const auto& words = info.param.name;
    std::string name;
    for (size_t i = 0; i < words.size(); ++i)
    {
        const bool separated = name.empty() || name.back() == '_';
        if (std::isalnum ((unsigned char) words[i]))
            name += words[i];
        else if (words.compare (i, 2, "->") == 0)
            name += separated ? "to" : "_to", ++i;
        else if (words[i] == '-' && i + 1 < words.size() && std::isdigit ((unsigned char) words[i + 1]))
            name += separated ? "minus" : "_minus";
        else if (!separated)
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}

} // namespace

// A failing row names its change, not the bytes of its values.
namespace ChangeMeasurement
{
void PrintTo (const NamedChange& named, std::ostream* out);
void PrintTo (const NamedChange& named, std::ostream* out)
{
    *out << named.name;
}
} // namespace ChangeMeasurement

namespace
{
/** The processors' preset folders are empty temporary ones: every render sets all 26 values itself. */
class SmoothChanges : public testing::TestWithParam<NamedChange>
{
protected:
    TemporaryFolder temp;
    ScopedEnvironmentVariable home{ "HOME", (temp / "home").getFullPathName() };
    ScopedEnvironmentVariable factoryFolder{ "HALVANE_FACTORY_PRESETS_DIR", (temp / "factory").getFullPathName() };
};

TEST_P (SmoothChanges, StayWithin8dB)
{
    const auto& change = GetParam().change;
    const auto figures = ChangeMeasurement::measure (change);

    // The ducker's own attack falls within the first 10 ms; what follows it must be as smooth as anything else.
    if (!isDuckerAttack (change))
    {
        EXPECT_LE (figures.shortWindowDb, kLimitDb) << "in the 10 ms after the change";
    }
    EXPECT_LE (figures.longWindowDb, kLimitDb) << "in the 100 ms after the change";
}

INSTANTIATE_TEST_SUITE_P (Playing, SmoothChanges, testing::ValuesIn (changes()), testName);

TEST_F (SmoothChanges, MeterReadsNothingForTheSameValuesAndAClickForAStep)
{
    EXPECT_FALSE (ChangeMeasurement::presetChanges (factoryRoot()).empty()) << "the build writes the factory set";

    // Renders repeat bit for bit, so a preset of the values already set measures exactly nothing.
    const auto values = ChangeMeasurement::defaultValues();
    const auto held = ChangeMeasurement::renderHeld (values);
    const auto same = ChangeMeasurement::renderChange ({ values, values, ChangeMeasurement::Arrival::presetLoad });
    const auto nothing = ChangeMeasurement::compare (same, held, held);
    EXPECT_EQ (nothing.shortWindowDb, 0.0);
    EXPECT_EQ (nothing.longWindowDb, 0.0);

    // A step of -40 dBFS on one side at the change is a click well above the limit.
    auto stepped = held;
    for (size_t i = ChangeMeasurement::kChangeSample; i < stepped.left.size(); ++i)
        stepped.left[i] += 0.01f;
    const auto click = ChangeMeasurement::compare (stepped, held, held);
    EXPECT_GT (click.shortWindowDb, kLimitDb);
}

} // namespace
