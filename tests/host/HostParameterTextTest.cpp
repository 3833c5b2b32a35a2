// What hosts show of the parameters through the loaded plug-ins: the value texts (the editor's, with the digits small
// values need), the units as labels, switches and types as lists of states, and typed texts read back.
#include "LoadedPluginTest.h"
#include "VstParameterText.h"

namespace
{
// Restated from the host's side: each parameter's text at its default, its unit and its number of states (0 for
// continuous parameters).
const struct
{
    const char* name;
    const char* defaultText;
    const char* unit;
    int states;
} shownParameters[] = {
    { "Pre-Delay", "20 ms", "ms", 0 },
    { "Pre EQ Bypass On/Off", "Off", "", 2 },
    { "Pre EQ Type", "PEAK", "", 5 },
    { "Pre EQ Freq", "234.4 Hz", "Hz", 0 },
    { "Pre EQ Q Factor", "0.41", "", 0 },
    { "Pre EQ Gain", "-3.04 dB", "dB", 0 },
    { "Post EQ Bypass On/Off", "Off", "", 2 },
    { "Post EQ Type", "PEAK", "", 5 },
    { "Post EQ Freq", "5009.8 Hz", "Hz", 0 },
    { "Post EQ Q Factor", "0.23", "", 0 },
    { "Post EQ Gain", "2.87 dB", "dB", 0 },
    { "Decay", "1.80 s", "s", 0 },
    { "Damping", "13825.7 Hz", "Hz", 0 },
    { "Diffusion", "80.03 %", "%", 0 },
    { "Spread", "71.09 %", "%", 0 },
    { "Mod Rate", "0.081 Hz", "Hz", 0 },
    { "Mod Depth", "12.04 %", "%", 0 },
    { "Reverb Type", "MEDIUM", "", 3 },
    { "ER/LR Mix", "62.04 %", "%", 0 },
    { "Dry", "90.00 %", "%", 0 },
    { "Wet", "72.00 %", "%", 0 },
    { "Ducker On/Off", "Off", "", 2 },
    { "Ducker Threshold", "-17.51 dB", "dB", 0 },
    { "Ducker Attack", "2.4 ms", "ms", 0 },
    { "Ducker Release", "16 ms", "ms", 0 },
    { "Bypass On/Off", "Off", "", 2 },
};

enum Index
{
    preEqType = 2,
    postEqType = 7,
    decay = 11,
    damping = 12,
    modRate = 15,
    reverbType = 17,
    duckerThreshold = 22,
    duckerAttack = 23,
    bypass = 25
};

class HostParameterText : public LoadedPluginTest
{
protected:
    juce::AudioProcessorParameter& parameter (int index) const { return *plugin->getParameters()[index]; }

    // A host's text entry: VST3 asks the plug-in for the value and sets it; VST 2.x hands the text over.
    void type (int index, const juce::String& text) const
    {
        if (isVst3())
            parameter (index).setValue (parameter (index).getValueForText (text));
        else
            ASSERT_TRUE (VstParameterText::type (*plugin, index, text));
    }

    // The text for any value: VST3 asks the plug-in; VST 2.x has only REAPER's vendor call for it.
    juce::String textAt (int index, float normalisedValue) const
    {
        return isVst3() ? parameter (index).getText (normalisedValue, 128)
                        : VstParameterText::at (*plugin, index, normalisedValue);
    }
};

TEST_P (HostParameterText, ShowsValueTextsWithTheUnitsAsLabels)
{
    for (int i = 0; i < 26; ++i)
    {
        const auto& shown = shownParameters[i];
        EXPECT_EQ (parameter (i).getCurrentValueAsText(), shown.defaultText) << shown.name;
        EXPECT_EQ (parameter (i).getLabel(), shown.unit) << shown.name;
    }

    EXPECT_EQ (textAt (decay, 1.0f), "25.00 s");
    EXPECT_EQ (textAt (damping, 0.0f), "20.0 Hz");
    EXPECT_EQ (textAt (duckerAttack, 0.0f), "0.10 ms");
    EXPECT_EQ (textAt (modRate, 0.0f), "0.050 Hz");
    EXPECT_EQ (textAt (reverbType, 0.0f), "LARGE");
    EXPECT_EQ (textAt (preEqType, 0.25f), "LOW SHELF");
    EXPECT_EQ (textAt (bypass, 1.0f), "On");
}

// VST3 carries the number of states, so hosts show toggles and lists; JUCE's VST 2.x wrapper carries none.
TEST_P (HostParameterText, SwitchesAndTypesAreListsOfStatesInVst3)
{
    for (int i = 0; i < 26; ++i)
    {
        const auto& shown = shownParameters[i];
        const auto listed = isVst3() && shown.states > 0;
        EXPECT_EQ (parameter (i).isDiscrete(), listed) << shown.name;

        if (!listed)
            continue;

        ASSERT_EQ (parameter (i).getNumSteps(), shown.states) << shown.name;

        // Each state's value names that state.
        juce::StringArray names;
        for (int state = 0; state < shown.states; ++state)
            names.add (textAt (i, (float) state / (float) (shown.states - 1)));

        EXPECT_EQ (names.size(), shown.states) << shown.name;
        names.removeDuplicates (false);
        EXPECT_EQ (names.size(), shown.states) << shown.name << ": " << names.joinIntoString (", ");
    }

    EXPECT_EQ (textAt (reverbType, 0.5f), "MEDIUM");
    EXPECT_EQ (textAt (postEqType, 1.0f), "LOW PASS");
}

TEST_P (HostParameterText, TypedTextsSetTheirValueAndOthersChangeNothing)
{
    const struct
    {
        int index;
        const char* typed;
        const char* shown;
    } cases[] = {
        { decay, "1.8", "1.80 s" },
        { decay, "2500 ms", "2.50 s" },
        { decay, "40 s", "25.00 s" },
        { damping, "2k", "2000.0 Hz" },
        { damping, "3.5 kHz", "3500.0 Hz" },
        { damping, "1.2e4", "12000.0 Hz" },
        { modRate, "500 mHz", "0.50 Hz" },
        { duckerThreshold, "-6 dB", "-6.00 dB" },
        { reverbType, "LARGE", "LARGE" },
        { postEqType, "low shelf", "LOW SHELF" },
        { bypass, "On", "On" },
        { bypass, "Off", "Off" },
        { bypass, "1", "On" },
        { bypass, "0", "Off" },
    };

    for (const auto& c : cases)
    {
        type (c.index, c.typed);
        EXPECT_EQ (parameter (c.index).getCurrentValueAsText(), c.shown) << c.typed;
    }

    // A type typed by name lands on its step exactly.
    type (reverbType, "MEDIUM");
    EXPECT_EQ (parameter (reverbType).getValue(), 0.5f);

    const struct
    {
        int index;
        const char* typed;
    } malformed[] = { { decay, "long" }, { decay, "3 Hz" }, { reverbType, "HUGE" }, { bypass, "maybe" } };

    for (const auto& c : malformed)
    {
        const auto before = parameter (c.index).getValue();
        type (c.index, c.typed);
        EXPECT_EQ (parameter (c.index).getValue(), before) << c.typed;
    }
}

// The words the editor lays over its selector's rings, outermost (0) first; the table's own names still type.
TEST_P (HostParameterText, NamesAndTypesTheReverbTypesAsTheEditorDoes)
{
    const struct
    {
        float value;
        const char* word;
        const char* typedWord;
        const char* tableName;
    } types[] = {
        { 0.0f, "LARGE", "large", "Type One" },
        { 0.5f, "MEDIUM", "medium", "Type Two" },
        { 1.0f, "SMALL", "small", "Type Three" },
    };

    for (const auto& t : types)
    {
        EXPECT_EQ (textAt (reverbType, t.value), t.word);

        for (const auto* typed : { t.typedWord, t.tableName })
        {
            type (reverbType, t.value == 0.5f ? "SMALL" : "MEDIUM"); // from another type
            type (reverbType, typed);
            EXPECT_EQ (parameter (reverbType).getValue(), t.value) << typed;
            EXPECT_EQ (parameter (reverbType).getCurrentValueAsText(), t.word) << typed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostParameterText, testing::Values (TestHost::Format::vst3, TestHost::Format::vst),
                          formatTestName);
} // namespace
