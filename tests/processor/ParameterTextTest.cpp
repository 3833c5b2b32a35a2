// The texts of the parameters that hosts show and the editor's labels and pop-up, and the typed texts read back.
#include "ParameterText.h"

#include <gtest/gtest.h>

#include <cmath>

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
        { ParameterIndex::modRate, "0.050 Hz", "0.52 Hz", "1.0 Hz", "0.081 Hz" },
        { ParameterIndex::modDepth, "0.00 %", "50.00 %", "100.00 %", "12.04 %" },
        { ParameterIndex::erLrMix, "0.00 %", "50.00 %", "100.00 %", "62.04 %" },
        { ParameterIndex::dry, "0.00 %", "50.00 %", "100.00 %", "90.00 %" },
        { ParameterIndex::wet, "0.00 %", "50.00 %", "100.00 %", "72.00 %" },
        { ParameterIndex::duckerThreshold, "-96.00 dB", "-48.00 dB", "0.00 dB", "-17.51 dB" },
        { ParameterIndex::duckerAttack, "0.10 ms", "100 ms", "200 ms", "2.4 ms" },
        { ParameterIndex::duckerRelease, "1.0 ms", "401 ms", "800 ms", "16 ms" },
    };

    for (const auto& c : cases)
    {
        const auto& row = ParameterTable[(size_t) c.index];
        // Every value given here is normalised. Each half value is the middle of the real range,
        // e.g. damping (20 + 20000) / 2 reads 10010.0 Hz, and release (1 + 800) / 2 = 400.5 reads
        // 401 ms.
        EXPECT_EQ (parameterValueText (c.index, 0.0f), c.atZero) << row.name;
        EXPECT_EQ (parameterValueText (c.index, 0.5f), c.atHalf) << row.name;
        EXPECT_EQ (parameterValueText (c.index, 1.0f), c.atOne) << row.name;
        // The default column goes through getNormalisedDefault, so a changed default in the table
        // shows up here as a changed text.
        EXPECT_EQ (parameterValueText (c.index, row.getNormalisedDefault()), c.atDefault) << row.name;
    }
}

// Where the ordinary digits would show fewer than two significant ones, a host text gets up to two more decimals; a
// value that still reads as zero then keeps the ordinary text.
TEST (ParameterText, SmallValuesGetTheDigitsTheyNeedInHosts)
{
    using namespace ParameterIndex;
    const struct
    {
        int index;
        float real;
        const char* text;
    } cases[] = {
        { duckerAttack, 0.25f, "0.25 ms" },
        { duckerAttack, 0.4f, "0.40 ms" },
        { duckerAttack, 9.96f, "10 ms" },
        { duckerAttack, 9.94f, "9.9 ms" },
        { preDelay, 1.5f, "1.5 ms" },
        { preDelay, 0.96f, "0.96 ms" },
        { preDelay, 0.0f, "0 ms" },
        { preDelay, 0.004f, "0 ms" },
        { preDelay, 0.05f, "0.05 ms" },
        { modRate, 0.08f, "0.080 Hz" },
        { modRate, 0.0996f, "0.10 Hz" },
        { modRate, 0.1f, "0.10 Hz" },
        { decay, 0.05f, "0.050 s" },
        { decay, 0.0f, "0.00 s" },
        { duckerThreshold, -0.3f, "-0.30 dB" },
        { dry, 0.5f, "0.50 %" },
        { dry, 0.001f, "0.0010 %" },
        { duckerThreshold, -0.00001f, "0.00 dB" },
        // ordinary values keep their ordinary digits
        { decay, 1.799198f, "1.80 s" },
        { preDelay, 19.976595f, "20 ms" },
        { damping, 13825.726f, "13825.7 Hz" },
        { duckerThreshold, -17.512512f, "-17.51 dB" },
        { modRate, 1.0f, "1.0 Hz" },
    };

    for (const auto& c : cases)
    {
        const auto& row = ParameterTable[(size_t) c.index];
        // Each case is a real value, normalised through the row first. Whole milliseconds would
        // show pre-delay 1.5 as 2, only one significant digit, so one more decimal gives 1.5.
        // 0.004 ms still reads 0.00 with two extra decimals, so it falls back to 0 ms.
        EXPECT_EQ (parameterValueText (c.index, row.normalise (c.real)), c.text) << row.name << " at " << c.real;
    }
}

// A host text read back lands on the value it stands for: within half its last digit, and wherever two significant
// digits fit in the decimals a text may have, within half a unit of the second (at most a nineteenth of the value).
TEST (ParameterText, HostTextsReadBackAsTheValueTheyStandFor)
{
    for (int index = 0; index < numParameters; ++index)
    {
        const auto& row = ParameterTable[(size_t) index];
        // Choice and switch texts are exact names, checked by the tests below; only continuous
        // rows carry a rounding error to bound.
        if (row.kind != ParameterKind::Continuous)
            continue;

        // The real span of the row, used to allow a float error of a millionth of it on top of
        // each digit bound.
        const auto range = row.denormalise (1.0f) - row.denormalise (0.0f);
        // 20001 steps, cubed into normalised values, so step 5000 of 20000 already lands at 0.25³
        // = 0.0156.
        for (int step = 0; step <= 20000; ++step)
        {
            // denser near the bottom of the range, where the texts need their extra digits
            const auto normalised = std::pow ((float) step / 20000.0f, 3.0f);
            const auto real = row.denormalise (normalised);
            const auto text = parameterValueText (index, normalised);
            const auto readBack = parameterValueFromText (index, text);
            ASSERT_TRUE (readBack.has_value()) << row.name << ": " << text;

            // The number is the text up to the first space, so a unit-less text such as a Q of
            // 0.41 is taken whole. Its decimal count fixes the half-digit bound, e.g. two decimals
            // give 0.005.
            const auto number = text.upToFirstOccurrenceOf (" ", false, false);
            const auto decimals =
                number.containsChar ('.') ? number.fromFirstOccurrenceOf (".", false, false).length() : 0;
            const auto halfDigit = 0.5 * std::pow (10.0, -decimals);
            const auto error = std::abs ((double) row.denormalise (*readBack) - (double) real);
            ASSERT_LE (error, halfDigit * 1.001 + 1.0e-6 * range) << row.name << ": " << real << " reads " << text;

            // Here formatParameterValue gets the real value 1.0, and its decimal count d is the
            // row's ordinary precision. With the two extra decimals, 10^(1 - (d + 2)) is the
            // smallest magnitude that still fits two significant digits, e.g. d = 2 gives 0.001.
            const auto editorDecimals =
                formatParameterValue (row, 1.0f).fromFirstOccurrenceOf (".", false, false).length();
            if (std::abs (real) >= std::pow (10.0, 1 - (editorDecimals + 2)))
            {
                // The worst case is a real 0.95 shown with two digits as 1.0: an error of 0.05,
                // which is 0.95 / 19.
                ASSERT_LE (error, std::abs (real) / 19.0 + 1.0e-6 * range)
                    << row.name << ": " << real << " reads " << text;
            }

            // The value read from a text must format to that same text, so a host that keeps
            // round-tripping a text never drifts.
            ASSERT_EQ (parameterValueText (index, *readBack), text) << row.name;
        }
    }
}

// The editor's labels and pop-up keep their fixed digits.
TEST (ParameterText, TheEditorKeepsItsFixedDigits)
{
    using namespace ParameterIndex;
    // The editor keeps only the ordinary digits: the mod-rate default, which hosts see as 0.081
    // Hz, shows 0.1 Hz, and the attack default of 2.4 ms shows 2 ms.
    EXPECT_EQ (editorValueText (modRate, ParameterTable[modRate].getNormalisedDefault()), "0.1 Hz");
    EXPECT_EQ (editorValueText (duckerAttack, ParameterTable[duckerAttack].getNormalisedDefault()), "2 ms");
    EXPECT_EQ (editorValueText (duckerAttack, 0.0f), "0 ms");
    // 1.5 ms rounds half away from zero to 2 ms in the editor, where the host text would be 1.5
    // ms.
    EXPECT_EQ (editorValueText (preDelay, ParameterTable[preDelay].normalise (1.5f)), "2 ms");
    EXPECT_EQ (editorValueText (decay, ParameterTable[decay].getNormalisedDefault()), "1.80 s");
    // Choice texts read the same in the editor and in hosts.
    EXPECT_EQ (editorValueText (reverbType, 0.0f), parameterValueText (reverbType, 0.0f));
    EXPECT_EQ (editorValueText (bypass, 1.0f), "On");
}

TEST (ParameterText, RoundsMillisecondsHalfAwayFromZero)
{
    // formatParameterValue takes a real value, not a normalised one, and gives the number without
    // its unit.
    const auto& preDelay = ParameterTable[ParameterIndex::preDelay];
    EXPECT_EQ (formatParameterValue (preDelay, 19.976594f), "20");
    EXPECT_EQ (formatParameterValue (preDelay, 20.5f), "21");
    EXPECT_EQ (formatParameterValue (preDelay, 20.49f), "20");
    // Halves round away from zero for negatives too, so -0.5 gives -1.
    EXPECT_EQ (formatParameterValue (preDelay, -0.5f), "-1");
}

// Every parameter at its minimum, default and maximum: the text, and the same text again after reading it back.
TEST (ParameterText, EveryParameterReadsBackItsOwnTextAtItsEndsAndDefault)
{
    // One row per parameter in index order, with the texts at minimum, default and maximum. Q rows
    // carry no unit, and switches read Off twice because their default is off.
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
        { "0.050 Hz", "0.081 Hz", "1.0 Hz" },
        { "0.00 %", "12.04 %", "100.00 %" },
        { "LARGE", "MEDIUM", "SMALL" },
        { "0.00 %", "62.04 %", "100.00 %" },
        { "0.00 %", "90.00 %", "100.00 %" },
        { "0.00 %", "72.00 %", "100.00 %" },
        { "Off", "Off", "On" },
        { "-96.00 dB", "-17.51 dB", "0.00 dB" },
        { "0.10 ms", "2.4 ms", "200 ms" },
        { "1.0 ms", "16 ms", "800 ms" },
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
            // The text must survive a read-back, so whatever value a host stores from a displayed
            // text shows that same text again.
            EXPECT_EQ (parameterValueText (index, *readBack), text) << row.name;
        }
    }
}

// The reverb types are named as the editor's rings, outermost first: type 0 is the large room, and type 2, with the
// shortest input diffuser, the small one. The table's own names keep their index order.
TEST (ParameterText, ReverbTypesReadAndTypeAsTheEditorsRingsOutermostFirst)
{
    const struct
    {
        float normalised;
        const char* text;
        const char* typedWord;
        const char* typedTableName;
    } types[] = {
        { 0.0f, "LARGE", "large", "Type One" },
        { 0.5f, "MEDIUM", "Medium", "type two" },
        { 1.0f, "SMALL", "small", "TypeThree" },
    };

    for (const auto& type : types)
    {
        EXPECT_EQ (parameterValueText (ParameterIndex::reverbType, type.normalised), type.text);

        // Each type must read back from its displayed text, from a word with another case, and
        // from the table's own name in the case and spacing given, such as TypeThree with no
        // space.
        for (const auto* typed : { type.text, type.typedWord, type.typedTableName })
            EXPECT_EQ (parameterValueFromText (ParameterIndex::reverbType, typed), type.normalised) << typed;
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
        { postEqType, 0.63f, "HIGH SHELF" }, { reverbType, 0.49f, "LARGE" },  { reverbType, 0.99f, "MEDIUM" },
        { reverbType, 1.0f, "SMALL" },       { bypass, 0.5f, "Off" },         { bypass, 0.5001f, "On" },
        { preEqBypass, 0.5f, "Off" },        { duckerOnOff, 0.4999f, "Off" }, { duckerOnOff, 0.5f, "On" },
    };

    // preEqType 0.375 is 1.5 on the 0..4 steps, and halves to even gives 2, PEAK, while 0.3 is 1.2
    // and gives LOW SHELF. postEqType 0.625 is 2.5 and gives 2, while 0.63 is 2.52 and gives 3.
    // reverbType 0.99 is 1.98, truncated to 1, MEDIUM.
    for (const auto& c : cases)
        EXPECT_EQ (parameterValueText (c.index, c.normalised), c.text)
            << ParameterTable[(size_t) c.index].name << " at " << c.normalised;
}

TEST (ParameterText, TypedTextsGiveTheirValueClampedToTheRange)
{
    using namespace ParameterIndex;
    // Accepted forms: no unit, or a unit of the row's kind with a prefix (1800 ms for decay, 0.12
    // s for pre-delay, 2k or 500 mHz for frequencies), a comma as decimal point, an exponent,
    // spaces around, switch words or 0 and 1, and type names in the case and spacing given.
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
        { decay, "1e1", 10.0f },
        { decay, "2.5E-1 s", 0.25f },
        { preDelay, "1.5e+1 ms", 15.0f },
        { modRate, "500 mHz", 0.5f },
        { modRate, "80mhz", 0.08f },
        { damping, "1.2e4", 12000.0f },
        { bypass, "On", 1.0f },
        { bypass, " off ", 0.0f },
        { bypass, "1", 1.0f },
        { bypass, "0", 0.0f },
        { duckerOnOff, "ON", 1.0f },
        { duckerOnOff, "1", 1.0f },
        { preEqBypass, "0", 0.0f },
        { preEqType, "low shelf", 1.0f },
        { preEqType, "HIGH_PASS", 0.0f },
        { postEqType, "High Pass", 0.0f },
        { postEqType, "highshelf", 3.0f },
        { reverbType, "SMALL", 2.0f },
        { reverbType, "medium", 1.0f },
        { reverbType, "Type One", 0.0f },
    };

    for (const auto& c : cases)
    {
        const auto& row = ParameterTable[(size_t) c.index];
        // The result is a normalised value clamped into 0..1, e.g. decay 30 s clamps to 25 s and
        // -1 to 0 s.
        const auto value = parameterValueFromText (c.index, c.text);
        ASSERT_TRUE (value.has_value()) << row.name << ": " << c.text;
        EXPECT_GE (*value, 0.0f);
        EXPECT_LE (*value, 1.0f);
        // The tolerance scales with the row's span, e.g. 1e-4 × 25 = 0.0025 s for decay.
        EXPECT_NEAR (row.denormalise (*value), c.real, 1.0e-4f * (row.denormalise (1.0f) - row.denormalise (0.0f)))
            << row.name << ": " << c.text;
    }

    // A typed type or switch lands exactly on its step, so the audio road selects it.
    EXPECT_EQ (selectedEntry (reverbType, *parameterValueFromText (reverbType, "MEDIUM")), 1);
    // selectedEntry gives the step the audio road picks from a normalised value. SMALL reads back
    // as 1.0 and must pick step 2, not round just below it.
    EXPECT_EQ (selectedEntry (reverbType, *parameterValueFromText (reverbType, "SMALL")), 2);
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
        { bypass, "0.5" },
        { bypass, "1 ms" },
        { modRate, "500 MHz" },
        { decay, "1e s" },
        { decay, "e1" },
        { duckerOnOff, "Enabled" },
        { preEqType, "BAND PASS" },
        { preEqType, "2" },
        { reverbType, "HUGE" },
        { reverbType, "1" },
    };

    // Rejected texts include ones with no number, a unit of another kind, a k prefix on a
    // millisecond row, a malformed number or exponent, a switch number other than 0 or 1, and a
    // number or unknown name for a type. 500 MHz fails where 500 mHz reads, so the prefix's case
    // matters.
    for (const auto& c : cases)
        EXPECT_FALSE (parameterValueFromText (c.index, c.text).has_value())
            << ParameterTable[(size_t) c.index].name << ": \"" << c.text << "\"";
}
} // namespace
