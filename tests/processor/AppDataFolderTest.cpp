/*
 * Tests for AppDataFolder, which reads files by absolute path or by name under a user root, checks
 * whether a name exists under either root, and writes files under the user root; they also cover
 * the free helpers listFolderSorted and isWellFormedUtf8. Each fixture test gets a fresh temporary
 * folder holding a factory root and a user root that is not created up front, so writes must build
 * the missing folders themselves. Results are checked on disk through juce::File.
 */
#include "AppDataFolder.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace
{
// The whole of stdout is compared against this text, so it must appear exactly once and nothing
// else may be printed.
constexpr const char* pathIsFileMessage = "Invalid path (pathname is file)\n";

class AppDataFolderTest : public testing::Test
{
protected:
    TemporaryFolder temp;
    juce::File factoryRoot = temp / "factory";
    juce::File userRoot = temp / "user/Ostbrunna/Halvane";
    // Members are initialised in declaration order, so temp must come before the two roots and
    // both roots before folders.
    AppDataFolder folders{ "Halvane", factoryRoot, userRoot };
};

TEST_F (AppDataFolderTest, ReadsAnAbsolutePathOutsideItsRootsAndNothingForTheRootItself)
{
    const auto outside = temp / "elsewhere/file.bin";
    writeBytes (outside, makeCountingBytes (5));

    const auto data = folders.readFile (outside.getFullPathName());
    ASSERT_NE (data, nullptr);
    EXPECT_EQ (*data, makeCountingBytes (5));

    // Creating the root means the empty name resolves to an existing directory rather than a
    // missing path, yet it still must not read as a file.
    userRoot.createDirectory();
    EXPECT_EQ (folders.readFile ({}), nullptr);
    EXPECT_EQ (folders.readFile ("missing"), nullptr);
}

// An empty file must give a non-null block of size zero, so an empty file is told apart from a
// failed read; the limit is inclusive: exactly maxReadBytes reads, one byte more is refused.
TEST_F (AppDataFolderTest, ReadsEmptyFilesAndRefusesFilesOverTheCap)
{
    writeBytes (userRoot.getChildFile ("empty"), {});
    writeBytes (userRoot.getChildFile ("cap"), makeCountingBytes ((size_t) AppDataFolder::maxReadBytes));
    writeBytes (userRoot.getChildFile ("over"), makeCountingBytes ((size_t) AppDataFolder::maxReadBytes + 1));

    const auto empty = folders.readFile ("empty");
    ASSERT_NE (empty, nullptr);
    EXPECT_EQ (empty->getSize(), 0u);
    EXPECT_NE (folders.readFile ("cap"), nullptr);
    EXPECT_EQ (folders.readFile ("over"), nullptr);
}

TEST_F (AppDataFolderTest, ExistenceChecksResolveAgainstTheirOwnRoot)
{
    juce::File resolved;
    // resolved is filled in even when the answer is false; here it is the user root itself.
    EXPECT_FALSE (folders.userFileExists ({}, resolved));
    EXPECT_EQ (resolved, userRoot);

    (factoryRoot.getChildFile ("Factory Presets")).createDirectory();
    EXPECT_TRUE (folders.factoryFileExists ("Factory Presets", resolved));
    EXPECT_EQ (resolved, factoryRoot.getChildFile ("Factory Presets"));
    // The same name exists only under the factory root, so the user check must not fall back to
    // it.
    EXPECT_FALSE (folders.userFileExists ("Factory Presets", resolved));
}

TEST_F (AppDataFolderTest, WriteCreatesMissingFoldersAndReplacesTheWholeFile)
{
    ASSERT_TRUE (folders.writeFile ("User Presets", "a.bin", makeCountingBytes (40)));
    // The second, shorter write must leave only the new 3 bytes, not the new bytes followed by the
    // tail of the old 40.
    ASSERT_TRUE (folders.writeFile ("User Presets", "a.bin", makeCountingBytes (3)));

    juce::MemoryBlock onDisk;
    ASSERT_TRUE ((userRoot.getChildFile ("User Presets/a.bin")).loadFileAsData (onDisk));
    EXPECT_EQ (onDisk, makeCountingBytes (3));
    EXPECT_EQ ((userRoot.getChildFile ("User Presets"))
                   .findChildFiles (juce::File::findFilesAndDirectories, false, "*")
                   .size(),
               1)
        << "no temporary file is left behind";
}

TEST_F (AppDataFolderTest, FailedWriteReportsFalseAndKeepsTheOldFile)
{
    ASSERT_TRUE (folders.writeFile ("User Presets", "a.bin", makeCountingBytes (40)));
    // A folder where the temporary file would go makes the write fail.
    (userRoot.getChildFile ("User Presets/.a.bin.tmp")).createDirectory();

    // The old 40 bytes must survive, so the existing file is replaced only after the new data has
    // been written in full.
    EXPECT_FALSE (folders.writeFile ("User Presets", "a.bin", makeCountingBytes (3)));

    juce::MemoryBlock onDisk;
    ASSERT_TRUE ((userRoot.getChildFile ("User Presets/a.bin")).loadFileAsData (onDisk));
    EXPECT_EQ (onDisk, makeCountingBytes (40));
}

TEST_F (AppDataFolderTest, PlainFileOnThePathPrintsOnceAndWritesNothing)
{
    // A plain file sits where the folder must go, so the folder cannot be created; its 7 bytes
    // must stay untouched.
    writeBytes (userRoot.getChildFile ("User Presets"), makeCountingBytes (7));

    testing::internal::CaptureStdout();
    const bool written = folders.writeFile ("User Presets", "a.bin", makeCountingBytes (3));
    const auto output = testing::internal::GetCapturedStdout();

    EXPECT_FALSE (written);
    EXPECT_EQ (output, pathIsFileMessage);
    EXPECT_EQ ((userRoot.getChildFile ("User Presets")).getSize(), 7);
}

// The names check that digits sort before letters, that "A" and "a1" compare without regard to
// case, and that "_x" comes after every letter; the plain file is left out by findDirectories.
TEST (ListFolderSorted, OrdersNamesIgnoringCaseWithUnderscoreAfterLetters)
{
    TemporaryFolder temp;
    for (const auto* name : { "b", "A", "_x", "a1", "10" })
        (temp / name).createDirectory();
    writeBytes (temp / "file", makeCountingBytes (1));

    juce::StringArray names;
    for (const auto& folder : listFolderSorted (temp.get(), juce::File::findDirectories, "*"))
        names.add (folder.getFileName());

    EXPECT_EQ (names, juce::StringArray ({ "10", "A", "a1", "b", "_x" }));
    // Listing a plain file or a missing path gives an empty list rather than an error.
    EXPECT_TRUE (listFolderSorted (temp / "file", juce::File::findFiles, "*").isEmpty());
    EXPECT_TRUE (listFolderSorted (temp / "missing", juce::File::findFiles, "*").isEmpty());
}

TEST (ListFolderSorted, ListsHiddenFilesThatMatchTheWildcard)
{
    TemporaryFolder temp;
    for (const auto* name : { "ab.p", ".h.p", "a.p", "a.txt" })
        writeBytes (temp / name, makeCountingBytes (1));

    juce::StringArray names;
    for (const auto& file : listFolderSorted (temp.get(), juce::File::findFiles, "*.p"))
        names.add (file.getFileName());

    // The dot-prefixed name is listed even though it is hidden, and it sorts first; "a.txt" fails
    // the wildcard.
    EXPECT_EQ (names, juce::StringArray ({ ".h.p", "a.p", "ab.p" }));
}
// Any bytes make a file name on Linux; JUCE's text constructor overruns its buffer on some that are not UTF-8 (a
// Latin-1 "À" before plain text, an overlong zero), so a preset folder holding one must not reach it.
TEST (ListFolderSorted, LeavesOutNamesThatAreNotUtf8)
{
    TemporaryFolder temp;
    // Names are built as raw std::string bytes and created through std::ofstream, so no JUCE
    // string conversion touches them on the way to disk.
    const auto folder = temp.get().getFullPathName().toStdString() + "/";
    for (const auto* name : { "valid \xc3\x80.p", "Latin \xc0 la carte.p", "zero \xc0\x80.p", "long \xe0\x80\x80.p",
                              "stray \x80.p", "cut \xe2\x82.p" })
        std::ofstream (folder + name) << "x";

    juce::StringArray names;
    for (const auto& file : listFolderSorted (temp.get(), juce::File::findFiles, "*.p"))
        names.add (file.getFileName());

    EXPECT_EQ (names, juce::StringArray (juce::String::fromUTF8 ("valid \xc3\x80.p")));
    // Not through JUCE, whose recursive delete lists the names.
    std::filesystem::remove_all (folder);
}

// Each case is a NUL-terminated byte string with its expected verdict; the length comes from
// strlen, so no case can hold an embedded zero byte, and a failure prints the bytes in hex to
// identify the case.
TEST (WellFormedUtf8, AcceptsWholeCharactersOnly)
{
    const struct
    {
        const char* bytes;
        bool wellFormed;
    } cases[] = { { "plain", true },
                  { "\xc3\x80", true },
                  { "\xe2\x82\xac", true },
                  { "\xf0\x9d\x84\x9e", true },
                  { "\x80", false },
                  { "\xc0\x80", false },
                  { "\xc3", false },
                  { "\xe0\x80\x80", false },
                  { "\xed\xa0\x80", false },
                  { "\xf4\x90\x80\x80", false },
                  { "\xf5\xa8\xa8\xa8", false } };

    for (const auto& c : cases)
        EXPECT_EQ (isWellFormedUtf8 (c.bytes, std::strlen (c.bytes)), c.wellFormed)
            << juce::String::toHexString (c.bytes, (int) std::strlen (c.bytes));
}
} // namespace
