/*
 * Exercises PresetLibrary against real files in a temporary folder. Presets are written as
 * headered or raw bytes below a factory root and a user root, and a library is then built over
 * them. Each test checks the scanned categories, selection by position, name or hash, loading,
 * saving, deleting, import or export. Files are written before makeLibrary because the library
 * scans when it is built, and again after its own saves and deletes. The current preset keeps its
 * name when it stops being valid, so many tests check the name alongside the valid flag.
 */
#include "PresetLibrary.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Holds a factory root and a user root side by side in one temporary folder. Its helpers write
// presets into them and read names back from a library's category list.
class PresetLibraryTest : public testing::Test
{
protected:
    /** A headered preset file whose values all equal value, at relativePath + ".halvanepreset" below folder. */
    static juce::File writePreset (const juce::File& folder, const juce::String& relativePath, float value = 0.5f)
    {
        // The state is built first and then prefixed with the file header, so the 121-byte state
        // becomes a 137-byte file, 16 bytes more.
        auto bytes = makePresetState (value);
        PresetLibrary::addFileHeader (bytes);
        // relativePath may hold a subfolder such as 01_Hall/01_Hall, which becomes a numbered
        // factory category folder.
        const auto file = folder.getChildFile (relativePath + ".halvanepreset");
        writeBytes (file, bytes);
        return file;
    }

    juce::File factory (const juce::String& relativePath, float value = 0.5f)
    {
        // Factory presets sit two levels down: the root, then Factory Presets, then a numbered
        // category folder.
        return writePreset (factoryRoot.getChildFile ("Factory Presets"), relativePath, value);
    }

    // User presets go straight into the single user folder, with no category subfolder.
    juce::File user (const juce::String& name, float value = 0.5f) { return writePreset (userFolder, name, value); }

    std::unique_ptr<PresetLibrary> makeLibrary() const
    {
        return std::make_unique<PresetLibrary> (AppDataFolder ("Halvane", factoryRoot, userRoot));
    }

    static juce::StringArray categoryNames (const PresetLibrary& library)
    {
        juce::StringArray names;
        for (const auto& category : library.getCategories())
            names.add (category.name);
        return names;
    }

    // Takes a fresh copy of the categories on each call, so it reflects the latest scan.
    static juce::StringArray presetNames (const PresetLibrary& library, int c)
    {
        juce::StringArray names;
        for (const auto& entry : library.getCategories()[c].presets)
            names.add (entry.name);
        return names;
    }

    // Declared before the roots below, which are initialised from it in declaration order.
    TemporaryFolder temp;
    juce::File factoryRoot = temp / "factory";
    juce::File userRoot = temp / "user";
    // Neither root is created here, and several tests check that userRoot still does not exist
    // afterwards.
    juce::File userFolder = userRoot.getChildFile ("User Presets");
};

TEST_F (PresetLibraryTest, WithoutFactoryFolderOnlyTheUserCategoryIsListed)
{
    const auto library = makeLibrary();
    const auto categories = library->getCategories();

    // With no factory folder, the user category is both first and last, at index 0.
    ASSERT_EQ (categories.size(), 1);
    EXPECT_TRUE (categories[0].isUserCategory);
    EXPECT_EQ (categories[0].name, "User Presets");
    EXPECT_EQ (categories[0].folderName, "User Presets");
    EXPECT_EQ (categories[0].index, 0);
    EXPECT_EQ (library->getUserCategoryIndex(), 0);
    EXPECT_FALSE (userRoot.exists()) << "scanning creates no folders";
}

TEST_F (PresetLibraryTest, ScanListsFactoryFoldersInOrderThenTheUserCategory)
{
    // Written out of order: the numeric prefixes, not the order of creation, decide the listing,
    // and each prefix is dropped from the shown name.
    factory ("02_Room/01_Small Room");
    factory ("01_Hall/02_Hall");
    factory ("01_Hall/01_Hall");
    (factoryRoot.getChildFile ("Factory Presets/03_Empty")).createDirectory();
    // These 50 counting bytes carry the preset extension but are rejected by the scan. Sorting
    // first, the file would otherwise have taken index 0.
    writeBytes (factoryRoot.getChildFile ("Factory Presets/01_Hall/00_Broken.halvanepreset"), makeCountingBytes (50));

    const auto library = makeLibrary();
    const auto categories = library->getCategories();

    // Hall, Room and Empty follow their 01, 02 and 03 prefixes, and the user category comes after
    // them.
    EXPECT_EQ (categoryNames (*library), juce::StringArray ({ "Hall", "Room", "Empty", "User Presets" }));
    // Two presets may share a shown name: 01_Hall and 02_Hall both read as Hall.
    EXPECT_EQ (presetNames (*library, 0), juce::StringArray ({ "Hall", "Hall" }));
    EXPECT_TRUE (categories[2].presets.isEmpty());
    EXPECT_EQ (library->getUserCategoryIndex(), 3);

    // Every entry must carry indices that match its position and must point at an existing file.
    for (int c = 0; c < categories.size(); ++c)
    {
        const auto category = categories[c];
        EXPECT_EQ (category.index, c);

        for (int p = 0; p < category.presets.size(); ++p)
        {
            const auto entry = category.presets[p];
            EXPECT_TRUE (entry.valid);
            EXPECT_EQ (entry.presetIndex, p) << "a rejected file leaves no gap";
            EXPECT_EQ (entry.categoryIndex, c);
            EXPECT_EQ (entry.isUserPreset, category.isUserCategory);
            EXPECT_TRUE (juce::File (entry.path).existsAsFile());
        }
    }
}

TEST_F (PresetLibraryTest, UserPresetsAreSortedIgnoringCaseAndOtherFilesSkipped)
{
    user ("b");
    user ("A");
    // The wrong extension is skipped, whatever its size.
    writeBytes (userFolder.getChildFile ("notes.txt"), makeCountingBytes (108));
    // One byte past 64 KiB: the size limit skips it despite the preset extension.
    writeBytes (userFolder.getChildFile ("big.halvanepreset"), makeCountingBytes (64 * 1024 + 1));

    const auto library = makeLibrary();
    EXPECT_EQ (presetNames (*library, 0), juce::StringArray ({ "A", "b" }));
}

TEST_F (PresetLibraryTest, BeforeAnySelectionTheCurrentPresetIsMissingInTheUserCategory)
{
    factory ("01_Hall/01_Hall");
    const auto library = makeLibrary();
    // With nothing selected yet, the current record is a placeholder in the user category with
    // index -1 and no hashes.
    const auto current = library->getCurrentPreset();

    EXPECT_FALSE (current.valid);
    EXPECT_EQ (current.name, "missing preset");
    EXPECT_EQ (current.categoryIndex, library->getUserCategoryIndex());
    EXPECT_EQ (current.presetIndex, -1);
    EXPECT_FALSE (library->getCurrentPresetHashes().has_value());
}

TEST_F (PresetLibraryTest, ElementAccessOutsideTheListsYieldsEmptyRecords)
{
    factory ("01_Hall/01_Hall");
    const auto library = makeLibrary();
    const auto categories = library->getCategories();

    // -1 and size() are the two neighbours just outside the valid range.
    for (const int c : { -1, categories.size() })
    {
        EXPECT_TRUE (categories[c].name.isEmpty());
        EXPECT_FALSE (categories[c].isUserCategory);
    }
    // The Hall category holds one preset, so 1 is just past its end.
    for (const int p : { -1, 1 })
    {
        EXPECT_FALSE (categories[0].presets[p].valid);
        EXPECT_TRUE (library->getPresetName (0, p).isEmpty());
    }
    EXPECT_TRUE (library->getPresetName (-1, 0).isEmpty());
}

TEST_F (PresetLibraryTest, SelectByPositionChecksBothIndices)
{
    factory ("01_Hall/01_Hall");
    const auto library = makeLibrary();
    ASSERT_TRUE (library->selectPreset (0, 0));

    // Hall is category 0 and User is 1, so category 2 is out of range. Each refused call must
    // leave the earlier selection in place.
    for (const auto& [c, p] : { std::pair{ 0, 1 }, { 0, -1 }, { -1, 0 }, { 2, 0 } })
        EXPECT_FALSE (library->selectPreset (c, p));

    const auto current = library->getCurrentPreset();
    EXPECT_TRUE (current.valid);
    EXPECT_EQ (current.name, "Hall");
}

TEST_F (PresetLibraryTest, SelectByNameMatchesExactlyAcrossCategoriesOfOneName)
{
    // Both folders read as Hall, so the library holds two categories with the same name.
    factory ("01_Hall/01_Small Hall");
    factory ("02_Hall/03_Medium Hall");
    const auto library = makeLibrary();

    // The name match is case-sensitive. A miss invalidates the current preset but records the
    // requested name.
    EXPECT_FALSE (library->selectPresetByName ("Hall", "medium hall"));
    EXPECT_FALSE (library->getCurrentPreset().valid);
    EXPECT_EQ (library->getCurrentPreset().name, "medium hall");

    // The first Hall category has no Medium Hall, so the search must go on to the second one,
    // category 1.
    ASSERT_TRUE (library->selectPresetByName ("Hall", "Medium Hall"));
    const auto current = library->getCurrentPreset();
    EXPECT_TRUE (current.valid);
    EXPECT_EQ (current.categoryIndex, 1);
    EXPECT_EQ (current.presetIndex, 0);
}

TEST_F (PresetLibraryTest, SelectByHashFindsTheNamedPresetOrChangesNothing)
{
    factory ("01_Hall/03_Medium Hall");
    factory ("01_Hall/04_Large Hall");
    const auto library = makeLibrary();
    ASSERT_TRUE (library->selectPreset (0, 1));

    // The hashes are taken from shown names: category Hall, preset Medium Hall.
    const PresetHashes mediumHall{ presetNameHash ("Hall"), presetNameHash ("Medium Hall") };
    // A hash miss leaves the earlier selection, Large Hall, untouched.
    EXPECT_FALSE (library->selectPresetByHash (mediumHall.category, presetNameHash ("Nothing")));
    EXPECT_EQ (library->getCurrentPreset().name, "Large Hall");

    EXPECT_TRUE (library->selectPresetByHash (mediumHall.category, mediumHall.preset));
    EXPECT_EQ (library->getCurrentPreset().name, "Medium Hall");
    EXPECT_EQ (library->getCurrentPresetHashes(), std::optional<PresetHashes> (mediumHall));

    // Swapped hashes match nothing. Unlike selectPresetByHash, this variant then invalidates the
    // current preset while keeping its name.
    EXPECT_FALSE (library->selectPresetByHashOrInvalidate ({ mediumHall.preset, mediumHall.category }));
    EXPECT_FALSE (library->getCurrentPreset().valid);
    EXPECT_EQ (library->getCurrentPreset().name, "Medium Hall");
    EXPECT_TRUE (library->selectPresetByHashOrInvalidate (mediumHall));
}

TEST_F (PresetLibraryTest, LoadStripsTheHeaderAndPassesRawStatesWhole)
{
    // A headered file with value 0.25 sits at index 0 and a raw file of 108 counting bytes at
    // index 1.
    factory ("01_Hall/01_Headered", 0.25f);
    writeBytes (factoryRoot.getChildFile ("Factory Presets/01_Hall/02_Raw.halvanepreset"), makeCountingBytes (108));
    const auto library = makeLibrary();

    // The 16-byte header is stripped, giving back exactly the state that was written.
    const auto headered = library->loadPresetData (0, 0);
    ASSERT_NE (headered, nullptr);
    EXPECT_EQ (*headered, makePresetState (0.25f));

    // A file without the header is accepted when its bytes pass the state check, and is returned
    // unchanged.
    const auto raw = library->loadPresetData (0, 1);
    ASSERT_NE (raw, nullptr);
    EXPECT_EQ (*raw, makeCountingBytes (108));

    // readPresetFile returns the whole file, header included: 121 + 16 = 137 bytes.
    EXPECT_EQ (library->readPresetFile (0, 0)->getSize(), 137u);
    // There are only two presets, so index 2 is past the end.
    EXPECT_EQ (library->loadPresetData (0, 2), nullptr);
    EXPECT_EQ (library->loadPresetData (-1, 0), nullptr);

    // A file that changed on disk after the scan is checked again.
    writeBytes (factoryRoot.getChildFile ("Factory Presets/01_Hall/02_Raw.halvanepreset"), makeCountingBytes (107));
    // 107 counting bytes fail the check that 108 passed, so the listing made at scan time does not
    // let the load through.
    EXPECT_EQ (library->loadPresetData (0, 1), nullptr);
}

TEST_F (PresetLibraryTest, ListsCopiesThatLaterScansDoNotChange)
{
    const auto library = makeLibrary();
    // A copy taken before the save, which must not grow when the save rescans.
    const auto before = library->getCategories();

    ASSERT_TRUE (library->savePreset (makePresetState (0.5f), "Take", 0));

    EXPECT_TRUE (before[0].presets.isEmpty());
    EXPECT_EQ (library->getCategories()[0].presets.size(), 1);
}

TEST_F (PresetLibraryTest, SaveWritesAHeaderedCopyAndMakesItCurrent)
{
    const auto library = makeLibrary();
    const auto state = makePresetState (0.75f);
    // A separate copy lets the test see whether the save altered the block it was given.
    auto callerBlock = state;

    ASSERT_TRUE (library->savePreset (callerBlock, "Take", 0));

    EXPECT_EQ (callerBlock, state) << "the caller's block stays as it was";
    // 121 bytes of state plus the 16-byte header.
    EXPECT_EQ ((userFolder.getChildFile ("Take.halvanepreset")).getSize(), 137);
    const auto current = library->getCurrentPreset();
    EXPECT_TRUE (current.valid);
    EXPECT_EQ (current.name, "Take");
    EXPECT_TRUE (current.isUserPreset);
    EXPECT_EQ (*library->loadPresetData (0, 0), state);

    // Saving again with the same block writes the same file, not a second header.
    ASSERT_TRUE (library->savePreset (callerBlock, "Take", 0));
    // Still 137 bytes, so the second save did not stack a header on top of the first.
    EXPECT_EQ ((userFolder.getChildFile ("Take.halvanepreset")).getSize(), 137);
    // Overwriting a name keeps one entry rather than adding a duplicate.
    EXPECT_EQ (library->getCategories()[0].presets.size(), 1);
}

TEST_F (PresetLibraryTest, SaveIntoAFactoryCategoryOrOutOfRangeWritesNothing)
{
    factory ("01_Hall/01_Hall");
    const auto library = makeLibrary();

    // 0 is the factory category Hall, 2 lies past User at 1, and -1 lies before the start.
    for (const int c : { 0, -1, 2 })
        EXPECT_FALSE (library->savePreset (makePresetState (0.5f), "Take", c));

    // Refused saves must not create the user folder either.
    EXPECT_FALSE (userRoot.exists());
}

TEST_F (PresetLibraryTest, UnsafeNamesAreRefusedAndNothingIsWritten)
{
    const auto library = makeLibrary();

    // Covers empty and dot-only names, both kinds of path separator, a drive prefix, a leading
    // tilde or dot, and a control character.
    for (const auto* name : { "", ".", "..", "../Take", "a/b", "a\\b", "C:Take", "~Take", ".Take", "bad\nname" })
        EXPECT_FALSE (library->savePreset (makePresetState (0.5f), name, 0)) << name;

    EXPECT_FALSE (userRoot.exists());
}

TEST_F (PresetLibraryTest, SaveFindsTheExactFileWrittenNotItsCaseTwin)
{
    if (!juce::File::areFileNamesCaseSensitive())
        GTEST_SKIP() << "case twins need a case-sensitive file system";

    user ("Take");
    const auto library = makeLibrary();

    ASSERT_TRUE (library->savePreset (makePresetState (0.5f), "take", 0));

    // The save must select the file it wrote, take at index 1, not its case twin Take.
    EXPECT_EQ (presetNames (*library, 0), juce::StringArray ({ "Take", "take" }));
    EXPECT_EQ (library->getCurrentPreset().name, "take");
    EXPECT_EQ (library->getCurrentPreset().presetIndex, 1);
}

TEST_F (PresetLibraryTest, FailedSaveReportsFalseKeepsTheOldFileAndTheCurrentPreset)
{
    user ("Take", 0.25f);
    const auto library = makeLibrary();
    ASSERT_TRUE (library->selectPreset (0, 0));
    (userFolder.getChildFile (".Take.halvanepreset.tmp")).createDirectory();

    EXPECT_FALSE (library->savePreset (makePresetState (0.75f), "Take", 0));

    // The old file still holds its 0.25 state and stays selected.
    EXPECT_EQ (*library->loadPresetData (0, 0), makePresetState (0.25f));
    EXPECT_TRUE (library->getCurrentPreset().valid);
    EXPECT_EQ (library->getCurrentPreset().name, "Take");
}

TEST_F (PresetLibraryTest, SaveWithAFileInPlaceOfTheUserFolderPrintsOnceAndKeepsTheCurrentPreset)
{
    factory ("01_Hall/01_Hall");
    // A 3-byte file occupies the path of the user folder.
    writeBytes (userFolder, makeCountingBytes (3));
    const auto library = makeLibrary();
    ASSERT_TRUE (library->selectPreset (0, 0));

    testing::internal::CaptureStdout();
    // Category 1 is the user category, after Hall.
    const bool saved = library->savePreset (makePresetState (0.5f), "Take", 1);
    // The failure is printed exactly once, with this exact text.
    EXPECT_EQ (testing::internal::GetCapturedStdout(), "Invalid path (pathname is file)\n");

    EXPECT_FALSE (saved);
    EXPECT_TRUE (library->getCurrentPreset().valid);
    EXPECT_EQ (library->getCurrentPreset().name, "Hall");
    // The blocking file is left as it was.
    EXPECT_EQ (userFolder.getSize(), 3);
}

TEST_F (PresetLibraryTest, DeletingTheCurrentPresetKeepsItsNameButNotItsValidity)
{
    user ("A");
    user ("B");
    const auto library = makeLibrary();
    ASSERT_TRUE (library->selectPreset (0, 1));

    ASSERT_TRUE (library->deletePreset (0, 1));

    EXPECT_FALSE ((userFolder.getChildFile ("B.halvanepreset")).exists());
    EXPECT_EQ (presetNames (*library, 0), juce::StringArray ({ "A" }));
    EXPECT_FALSE (library->getCurrentPreset().valid);
    EXPECT_EQ (library->getCurrentPreset().name, "B");
}

TEST_F (PresetLibraryTest, DeletingAnEarlierPresetMovesTheCurrentOneDown)
{
    user ("A");
    user ("B");
    const auto library = makeLibrary();
    ASSERT_TRUE (library->selectPreset (0, 1));

    // Removing index 0 shifts B from index 1 to 0, and the current record follows it.
    ASSERT_TRUE (library->deletePreset (0, 0));

    const auto current = library->getCurrentPreset();
    EXPECT_TRUE (current.valid);
    EXPECT_EQ (current.name, "B");
    EXPECT_EQ (current.presetIndex, 0);
}

TEST_F (PresetLibraryTest, DeleteRefusesFactoryPresetsAndBadIndices)
{
    const auto hall = factory ("01_Hall/01_Hall");
    user ("A");
    const auto library = makeLibrary();

    // 0,0 is the factory Hall, and 1,1 is past A, the only user preset.
    EXPECT_FALSE (library->deletePreset (0, 0));
    EXPECT_FALSE (library->deletePreset (1, 1));
    EXPECT_FALSE (library->deletePreset (-1, 0));
    EXPECT_TRUE (hall.existsAsFile());
    EXPECT_EQ (presetNames (*library, 1), juce::StringArray ({ "A" }));
}

TEST_F (PresetLibraryTest, CurrentPresetWhoseFileVanishedIsNotValidAfterTheNextScan)
{
    user ("A");
    const auto b = user ("B");
    const auto library = makeLibrary();
    ASSERT_TRUE (library->selectPreset (0, 1));
    // B's file disappears without the library knowing, so it stays listed until the next scan.
    b.deleteFile();

    // Deleting A brings the rescan that drops B and invalidates the current preset.
    ASSERT_TRUE (library->deletePreset (0, 0));

    EXPECT_FALSE (library->getCurrentPreset().valid);
    EXPECT_EQ (library->getCurrentPreset().name, "B");
    EXPECT_TRUE (library->getCategories()[0].presets.isEmpty());
}

TEST_F (PresetLibraryTest, UserFolderRemovedFromOutsideEmptiesTheUserCategoryAtTheNextScan)
{
    user ("A");
    user ("B");
    const auto library = makeLibrary();
    ASSERT_TRUE (library->selectPreset (0, 1));
    // Removes the whole user folder, so A's file is gone too.
    userFolder.deleteRecursively();

    EXPECT_TRUE (library->deletePreset (0, 0)) << "a file that is already gone counts as deleted";

    EXPECT_TRUE (library->getCategories()[0].presets.isEmpty());
    EXPECT_FALSE (library->getCurrentPreset().valid);
}

TEST_F (PresetLibraryTest, FindPresetIgnoresCase)
{
    factory ("01_Hall/03_Medium Hall");
    const auto library = makeLibrary();

    // Unlike selectPresetByName, findPreset matches names ignoring case.
    EXPECT_EQ (library->findPreset ("medium hall", 0).name, "Medium Hall");
    EXPECT_FALSE (library->findPreset ("Large Hall", 0).valid);
    // Category 5 does not exist, so the record is invalid.
    EXPECT_FALSE (library->findPreset ("Medium Hall", 5).valid);
}

TEST_F (PresetLibraryTest, ImportChecksTheDataAndNamesTheCurrentPresetAfterTheFile)
{
    auto exported = makePresetState (0.5f);
    PresetLibrary::addFileHeader (exported);

    // Stripping the 16-byte header from 137 exported bytes leaves the 121-byte state.
    const auto state = PresetLibrary::checkPresetData (exported.getData(), (int) exported.getSize());
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getSize(), 121u);
    // Zero and negative sizes are rejected.
    EXPECT_EQ (PresetLibrary::checkPresetData (exported.getData(), 0), nullptr);
    EXPECT_EQ (PresetLibrary::checkPresetData (exported.getData(), -1), nullptr);

    const auto library = makeLibrary();
    // The extension is dropped from the shown name. The imported state is no library entry, so the
    // record stays invalid.
    library->setImportedPresetName ("My Take.halvanepreset");
    EXPECT_FALSE (library->getCurrentPreset().valid);
    EXPECT_EQ (library->getCurrentPreset().name, "My Take");
}

TEST_F (PresetLibraryTest, ExportThenImportRoundTripsTheState)
{
    const auto file = temp / "chosen/Exported.halvanepreset";
    file.getParentDirectory().createDirectory();
    const auto state = makePresetState (0.125f);

    // Export writes the headered form, 137 bytes.
    ASSERT_TRUE (PresetLibrary::exportPresetFile (file, state));
    EXPECT_EQ (file.getSize(), 137);

    const auto imported = PresetLibrary::importPresetFile (file);
    ASSERT_NE (imported, nullptr);
    EXPECT_EQ (*imported, state);

    // Once the file is overwritten with one byte past 64 KiB, import refuses it.
    writeBytes (file, makeCountingBytes (64 * 1024 + 1));
    EXPECT_EQ (PresetLibrary::importPresetFile (file), nullptr);
    EXPECT_EQ (PresetLibrary::importPresetFile (temp / "missing"), nullptr);
    EXPECT_FALSE (PresetLibrary::exportPresetFile (temp.get(), state)) << "a folder is not overwritten";
}

// Host state calls use the library on their own thread while the preset manager saves and deletes. Run under
// ThreadSanitizer this shows any access that the lock misses.
TEST_F (PresetLibraryTest, HostStateCallsAndPresetManagerCallsRunTogether)
{
    factory ("01_Hall/03_Medium Hall");
    const auto library = makeLibrary();
    // The index of the user category, 1 here, after the single factory category.
    const int user = library->getUserCategoryIndex();
    const PresetHashes mediumHall{ presetNameHash ("Hall"), presetNameHash ("Medium Hall") };
    std::atomic<bool> done{ false };

    std::thread host (
        [&]
        {
            // Loops until the main thread finishes, mixing selection by hash, a hash round trip
            // and plain reads.
            while (!done.load())
            {
                library->selectPresetByHashOrInvalidate (mediumHall);
                // The current hashes are read back and fed in again, which must find the same
                // preset or invalidate it.
                if (const auto hashes = library->getCurrentPresetHashes())
                    library->selectPresetByHashOrInvalidate (*hashes);
                library->getCurrentPreset();
            }
        });

    constexpr int rounds = 30;
    for (int i = 0; i < rounds; ++i)
    {
        // Names cycle through Take 0, Take 1 and Take 2, so at most three user files can exist.
        // Return values go unchecked, since only races and the final count are under test.
        library->savePreset (makePresetState (0.5f), "Take " + juce::String (i % 3), user);
        library->selectPreset (user, 0);
        library->getCategories();
        // Every second round deletes the first user preset.
        if (i % 2 == 1)
            library->deletePreset (user, 0);
    }

    done = true;
    host.join();

    // Three distinct names bound the user list to three entries.
    EXPECT_LE (library->getCategories()[user].presets.size(), 3);
}
} // namespace
