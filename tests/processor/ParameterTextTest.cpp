// The texts of the parameters, which the editor's labels and pop-up and the hosts show alike, and the typed texts
// read back.
#include "ParameterText.h"

#include <gtest/gtest.h>

namespace
{
TEST (ParameterText, ReadsEachLabelledParameterAtItsEndsMiddleAndDefault)
{
    const struct
    {
        int index;
        const char* atZero;
        const char* atHalf;
        const char* atOne;
        const char* atDefault;
    } cases[] = {
        { ParameterIndex::preDelay, "0 ms", "150 ms", "300 ms", "20 ms" },
        { ParameterIndex::decay, "0.00 s", "12.50 s", "25.00 s", "1.80 s" },
        { ParameterIndex::damping, "20.0 Hz", "10010.0 Hz", "20000.0 Hz", "13825.7 Hz" },
        { ParameterIndex::diffusion, "0.00 %", "50.00 %", "100.00 %", "80.03 %" },
        { ParameterIndex::spread, "0.00 %", "50.00 %", "100.00 %", "71.09 %" },
        { ParameterIndex::modRate, "0.1 Hz", "0.5 Hz", "1.0 Hz", "0.1 Hz" },
        { ParameterIndex::modDepth, "0.00 %", "50.00 %", "100.00 %", "12.04 %" },
        { ParameterIndex::erLrMix, "0.00 %", "50.00 %", "100.00 %", "62.04 %" },
        { ParameterIndex::dry, "0.00 %", "50.00 %", "100.00 %", "90.00 %" },
        { ParameterIndex::wet, "0.00 %", "50.00 %", "100.00 %", "72.00 %" },
        { ParameterIndex::duckerThreshold, "-96.00 dB", "-48.00 dB", "0.00 dB", "-17.51 dB" },
        { ParameterIndex::duckerAttack, "0 ms", "100 ms", "200 ms", "2 ms" },
        { ParameterIndex::duckerRelease, "1 ms", "401 ms", "800 ms", "16 ms" },
    };

    for (const auto& c : cases)
    {
        const auto& row = ParameterTable[(size_t) c.index];
        EXPECT_EQ (parameterValueText (c.index, 0.0f), c.atZero) << row.name;
        EXPECT_EQ (parameterValueText (c.index, 0.5f), c.atHalf) << row.name;
        EXPECT_EQ (parameterValueText (c.index, 1.0f), c.atOne) << row.name;
        EXPECT_EQ (parameterValueText (c.index, row.getNormalisedDefault()), c.atDefault) << row.name;
    }
}

TEST (ParameterText, RoundsMillisecondsHalfAwayFromZero)
{
    const auto& preDelay = ParameterTable[ParameterIndex::preDelay];
    EXPECT_EQ (formatParameterValue (preDelay, 19.976594f), "20");
    EXPECT_EQ (formatParameterValue (preDelay, 20.5f), "21");
    EXPECT_EQ (formatParameterValue (preDelay, 20.49f), "20");
    EXPECT_EQ (formatParameterValue (preDelay, -0.5f), "-1");
}

// Every parameter at its minimum, default and maximum: the text, and the same text again after reading it back.
TEST (ParameterText, EveryParameterReadsBackItsOwnTextAtItsEndsAndDefault)
{
    const std::array<std::array<const char*, 3>, numParameters> texts{ {
        { "0 ms", "20 ms", "300 ms" },
        { "Off", "Off", "On" },
        { "HIGH_PASS", "PEAK", "LOW PASS" },
        { "20.0 Hz", "234.4 Hz", "20000.0 Hz" },
        { "0.10", "0.41", "5.00" },
        { "-16.00 dB", "-3.04 dB", "16.00 dB" },
        { "Off", "Off", "On" },
        { "HIGH_PASS", "PEAK", "LOW PASS" },
        { "20.0 Hz", "5009.8 Hz", "20000.0 Hz" },
        { "0.10", "0.23", "5.00" },
        { "-16.00 dB", "2.87 dB", "16.00 dB" },
        { "0.00 s", "1.80 s", "25.00 s" },
        { "20.0 Hz", "13825.7 Hz", "20000.0 Hz" },
        { "0.00 %", "80.03 %", "100.00 %" },
        { "0.00 %", "71.09 %", "100.00 %" },
        { "0.1 Hz", "0.1 Hz", "1.0 Hz" },
        { "0.00 %", "12.04 %", "100.00 %" },
        { "SMALL", "MEDIUM", "LARGE" },
        { "0.00 %", "62.04 %", "100.00 %" },
        { "0.00 %", "90.00 %", "100.00 %" },
        { "0.00 %", "72.00 %", "100.00 %" },
        { "Off", "Off", "On" },
        { "-96.00 dB", "-17.51 dB", "0.00 dB" },
        { "0 ms", "2 ms", "200 ms" },
        { "1 ms", "16 ms", "800 ms" },
        { "Off", "Off", "On" },
    } };

    for (int index = 0; index < numParameters; ++index)
    {
        const auto& row = ParameterTable[(size_t) index];
        const float values[] = { 0.0f, row.getNormalisedDefault(), 1.0f };

        for (size_t i = 0; i < 3; ++i)
        {
            const auto text = parameterValueText (index, values[i]);
            EXPECT_EQ (text, texts[(size_t) index][i]) << row.name;

            const auto readBack = parameterValueFromText (index, text);
            ASSERT_TRUE (readBack.has_value()) << row.name << ": " << text;
            EXPECT_EQ (parameterValueText (index, *readBack), text) << row.name;
        }
    }
}

// Switches and types read as the audio road selects: EQ types to the nearest (halves to even), the reverb type
// truncated, the ducker on from one half, the other switches above it.
TEST (ParameterText, InBetweenValuesNameWhatTheySelect)
{
    using namespace ParameterIndex;
    const struct
    {
        int index;
        float normalised;
        const char* text;
    } cases[] = {
        { preEqType, 0.3f, "LOW SHELF" },    { preEqType, 0.375f, "PEAK" },   { postEqType, 0.625f, "PEAK" },
        { postEqType, 0.63f, "HIGH SHELF" }, { reverbType, 0.49f, "SMALL" },  { reverbType, 0.99f, "MEDIUM" },
        { reverbType, 1.0f, "LARGE" },       { bypass, 0.5f, "Off" },         { bypass, 0.5001f, "On" },
        { preEqBypass, 0.5f, "Off" },        { duckerOnOff, 0.4999f, "Off" }, { duckerOnOff, 0.5f, "On" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parameterValueText (c.index, c.normalised), c.text)
            << ParameterTable[(size_t) c.index].name << " at " << c.normalised;
}

TEST (ParameterText, TypedTextsGiveTheirValueClampedToTheRange)
{
    using namespace ParameterIndex;
    const struct
    {
        int index;
        const char* text;
        float real;
    } cases[] = {
        { decay, "1.8", 1.8f },
        { decay, "1.8 s", 1.8f },
        { decay, " 1.8s ", 1.8f },
        { decay, "1800 ms", 1.8f },
        { decay, "1,8 s", 1.8f },
        { decay, "30 s", 25.0f },
        { decay, "-1", 0.0f },
        { preDelay, "20", 20.0f },
        { preDelay, "20ms", 20.0f },
        { preDelay, "0.12 s", 120.0f },
        { preDelay, "500 ms", 300.0f },
        { duckerThreshold, "-6 dB", -6.0f },
        { duckerThreshold, "-6", -6.0f },
        { duckerThreshold, "-120 DB", -96.0f },
        { duckerThreshold, "+3 dB", 0.0f },
        { damping, "2k", 2000.0f },
        { damping, "2 kHz", 2000.0f },
        { damping, "2.5K", 2500.0f },
        { damping, "2000 Hz", 2000.0f },
        { damping, "10 Hz", 20.0f },
        { preEqFreq, "1.5 khz", 1500.0f },
        { postEqQ, "0.7", 0.7f },
        { dry, "50 %", 50.0f },
        { wet, "50%", 50.0f },
        { duckerAttack, ".5", 0.5f },
        { duckerRelease, "0.2 s", 200.0f },
        { bypass, "On", 1.0f },
        { bypass, " off ", 0.0f },
        { duckerOnOff, "ON", 1.0f },
        { preEqType, "low shelf", 1.0f },
        { preEqType, "HIGH_PASS", 0.0f },
        { postEqType, "High Pass", 0.0f },
        { postEqType, "highshelf", 3.0f },
        { reverbType, "LARGE", 2.0f },
        { reverbType, "medium", 1.0f },
        { reverbType, "Type One", 0.0f },
    };

    for (const auto& c : cases)
    {
        const auto& row = ParameterTable[(size_t) c.index];
        const auto value = parameterValueFromText (c.index, c.text);
        ASSERT_TRUE (value.has_value()) << row.name << ": " << c.text;
        EXPECT_GE (*value, 0.0f);
        EXPECT_LE (*value, 1.0f);
        EXPECT_NEAR (row.denormalise (*value), c.real, 1.0e-4f * (row.denormalise (1.0f) - row.denormalise (0.0f)))
            << row.name << ": " << c.text;
    }

    // A typed type or switch lands exactly on its step, so the audio road selects it.
    EXPECT_EQ (selectedEntry (reverbType, *parameterValueFromText (reverbType, "MEDIUM")), 1);
    EXPECT_EQ (selectedEntry (reverbType, *parameterValueFromText (reverbType, "LARGE")), 2);
    EXPECT_EQ (selectedEntry (postEqType, *parameterValueFromText (postEqType, "HIGH SHELF")), 3);
}

TEST (ParameterText, TextsThatNameNoValueGiveNothing)
{
    using namespace ParameterIndex;
    const struct
    {
        int index;
        const char* text;
    } cases[] = {
        { decay, "" },
        { decay, "abc" },
        { decay, "s" },
        { decay, "1.8 Hz" },
        { decay, "1.8 dB" },
        { decay, "1.2.3" },
        { decay, "--1" },
        { decay, "1.8 s s" },
        { preDelay, "k" },
        { preDelay, "2k" },
        { damping, "2 kms" },
        { damping, "Hz" },
        { preEqQ, "0.7 dB" },
        { dry, "50 dB" },
        { duckerThreshold, "-" },
        { bypass, "maybe" },
        { bypass, "" },
        { bypass, "2" },
        { duckerOnOff, "Enabled" },
        { preEqType, "BAND PASS" },
        { preEqType, "2" },
        { reverbType, "HUGE" },
        { reverbType, "1" },
    };

    for (const auto& c : cases)
        EXPECT_FALSE (parameterValueFromText (c.index, c.text).has_value())
            << ParameterTable[(size_t) c.index].name << ": \"" << c.text << "\"";
}
} // namespace
