/*
 * Table-driven tests of the preset naming helpers. One table covers how a file name becomes a
 * shown name under the factory and user rules. Another covers which typed names may be saved into
 * the user folder. Each row runs as its own test, named from its index and text, and a separate
 * test checks the byte cap on name length.
 */
#include "PresetName.h"
#include "TestNames.h"

#include <gtest/gtest.h>

namespace
{
// fileName is UTF-8 text. isUser selects the user rule, which keeps underscores and strips no
// number prefix.
struct DisplayNameCase
{
    const char* fileName;
    bool isUser;
    const char* expected;
};

class DisplayName : public testing::TestWithParam<DisplayNameCase>
{
};

TEST_P (DisplayName, FollowsTheNamingRule)
{
    EXPECT_EQ (presetNameFromFileName (juce::String::fromUTF8 (GetParam().fileName), GetParam().isUser),
               juce::String::fromUTF8 (GetParam().expected));
}

// Under the factory rule, a name without an underscore becomes Unknown name. Otherwise the name is
// the text after the first underscore, so _ and 01_ give an empty name and 02_Big_Room keeps
// Big_Room. Both rules remove only the last extension, which keeps a.b and Take 1.2.
INSTANTIATE_TEST_SUITE_P (
    Names, DisplayName,
    testing::Values (DisplayNameCase{ "01_Hall", false, "Hall" },
                     DisplayNameCase{ "03_Medium Hall.halvanepreset", false, "Medium Hall" },
                     DisplayNameCase{ "02_Big_Room.halvanepreset", false, "Big_Room" },
                     DisplayNameCase{ "Hall", false, "Unknown name" }, DisplayNameCase{ "", false, "Unknown name" },
                     DisplayNameCase{ "_", false, "" }, DisplayNameCase{ "01_", false, "" },
                     DisplayNameCase{ "01_a.b.halvanepreset", false, "a.b" },
                     DisplayNameCase{ "My_Take.halvanepreset", true, "My_Take" },
                     DisplayNameCase{ "Take 1.2.halvanepreset", true, "Take 1.2" },
                     DisplayNameCase{ ".halvanepreset", true, "" }, DisplayNameCase{ "NoDot", true, "NoDot" },
                     DisplayNameCase{ "Ré 𝄞.halvanepreset", true, "Ré 𝄞" }),
    [] (const auto& nameCase) { return numberedCaseName (nameCase.index, nameCase.param.fileName); });

struct SafeNameCase
{
    const char* name;
    bool safe;
};

class SafeName : public testing::TestWithParam<SafeNameCase>
{
};

TEST_P (SafeName, RefusesNamesThatLeaveTheUserFolder)
{
    EXPECT_EQ (isSafePresetName (juce::String::fromUTF8 (GetParam().name)), GetParam().safe) << GetParam().name;
}

// a..b and x~ pass: dots and tildes are refused only as a leading character or as a name of dots
// alone. Separators, a drive colon, and tab, newline or DEL are refused anywhere.
INSTANTIATE_TEST_SUITE_P (Names, SafeName,
                          testing::Values (SafeNameCase{ "Take", true }, SafeNameCase{ "My Take 1.2", true },
                                           SafeNameCase{ "Ré 𝄞", true }, SafeNameCase{ "a..b", true },
                                           SafeNameCase{ "x~", true }, SafeNameCase{ "", false },
                                           SafeNameCase{ ".", false }, SafeNameCase{ "..", false },
                                           SafeNameCase{ ".hidden", false }, SafeNameCase{ "~", false },
                                           SafeNameCase{ "~user", false }, SafeNameCase{ "../escape", false },
                                           SafeNameCase{ "a/b", false }, SafeNameCase{ "a\\b", false },
                                           SafeNameCase{ "C:", false }, SafeNameCase{ "tab\there", false },
                                           SafeNameCase{ "line\nbreak", false }, SafeNameCase{ "del\x7f", false }),
                          [] (const auto& nameCase) { return numberedCaseName (nameCase.index, nameCase.param.name); });

TEST (SafeName, CapsTheLengthInBytes)
{
    // Exactly maxPresetNameBytes one-byte characters is allowed, and one more is not.
    const auto atLimit = juce::String::repeatedString ("a", maxPresetNameBytes);
    EXPECT_TRUE (isSafePresetName (atLimit));
    EXPECT_FALSE (isSafePresetName (atLimit + "a"));

    // Four UTF-8 bytes per character: a quarter as many characters fit.
    const auto wide = juce::String::fromUTF8 ("𝄞");
    // Since (n / 4 + 1) * 4 exceeds n for any n, the second string is over the cap whatever
    // remainder maxPresetNameBytes leaves.
    EXPECT_TRUE (isSafePresetName (juce::String::repeatedString (wide, maxPresetNameBytes / 4)));
    EXPECT_FALSE (isSafePresetName (juce::String::repeatedString (wide, maxPresetNameBytes / 4 + 1)));
}
} // namespace
