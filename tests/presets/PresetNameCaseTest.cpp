// Save As and letter case: a name is taken when it would name a listed preset's file. The Windows build runs this
// file too (under Wine), where file names ignore case.
#include "PresetManagerFixture.h"

namespace
{
using PresetNameCase = PresetManagerFixture;

// "my take" beside "My Take": where file names ignore case (Windows) it is that preset's file, so Save As offers
// Overwrite and the save replaces "My Take" in place; where case counts (Linux) it is a new preset beside it.
TEST_F (PresetNameCase, ANameDifferingOnlyInCaseIsTakenExactlyWhereFileNamesIgnoreCase)
{
    const bool namesIgnoreCase = !juce::File::areFileNamesCaseSensitive();
#if JUCE_WINDOWS
    ASSERT_TRUE (namesIgnoreCase);
#endif
    const auto before = stateInFile (userFile ("My Take"));
    provider.state = makePresetState (0.6f);

    auto& saveAs = openSaveAsWithName ("my take");
    EXPECT_EQ (saveAs.getOverwriteButton().isVisible(), namesIgnoreCase);
    EXPECT_EQ (saveAs.getSaveButton().isVisible(), !namesIgnoreCase);
    auto& offered = namesIgnoreCase ? saveAs.getOverwriteButton() : saveAs.getSaveButton();
    ASSERT_TRUE (offered.isButtonEnabled());
    clickAt (offered, 20, 12);
    EXPECT_FALSE (saveAs.holdsState()) << "saved";

    // One file on Windows, whichever case its name keeps; two on Linux.
    const auto rows = rowTexts (view.getPresetsList());
    EXPECT_EQ (rows.size(), namesIgnoreCase ? 2 : 3) << rows.joinIntoString (", ");
    EXPECT_TRUE (rows.contains ("my take", true)) << rows.joinIntoString (", ");
    EXPECT_TRUE (library.getCurrentPreset().name.equalsIgnoreCase ("my take"));
    EXPECT_EQ (stateInFile (userFile ("my take")), provider.state);
    EXPECT_EQ (stateInFile (userFile ("My Take")), namesIgnoreCase ? provider.state : before);
}
} // namespace
