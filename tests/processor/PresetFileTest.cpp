/*
 * Tests how PresetFile classifies, wraps and unwraps preset bytes. A block is taken as a bare
 * 108-byte state, or as a 16-byte header of four words followed by at least 108 body bytes and at
 * most 64 KiB in all; anything else is rejected. The header words are a fixed first word, the
 * plug-in code, a version and the total length. Blocks are built from counting bytes with chosen
 * leading words, and one parameterised suite runs each size and header case through check.
 * addFileHeader and extractState are then checked on an empty block, a real preset chunk and raw
 * state.
 */
#include "PresetFile.h"
#include "PresetTestSupport.h"
#include "TestNames.h"

#include <gtest/gtest.h>

namespace
{
// The version word is only written, never required: check accepts version 0 and all ones alike.
constexpr juce::uint32 magic = 0x4F737462;
constexpr juce::uint32 pluginCode = 0x4C31736B;
constexpr juce::uint32 version = 0x01000000;

/** A file of totalSize bytes whose first words are given; the rest counts up from 1. */
juce::MemoryBlock fileWithWords (size_t totalSize, std::initializer_list<juce::uint32> words)
{
    auto bytes = makeCountingBytes (totalSize);
    size_t offset = 0;
    for (const auto word : words)
    {
        // Each word goes in least significant byte first and is cut off at totalSize, so a 4-byte
        // file holds just the first word.
        for (int shift = 0; shift < 32 && offset < totalSize; shift += 8)
            bytes[offset++] = (char) ((word >> shift) & 0xff);
    }
    return bytes;
}

juce::MemoryBlock headeredFile (size_t totalSize, juce::uint32 code = pluginCode, juce::uint32 versionWord = version)
{
    // The fourth word is the whole file size, header included, e.g. 137 for a 121-byte body.
    return fileWithWords (totalSize, { magic, code, versionWord, (juce::uint32) totalSize });
}

struct CheckCase
{
    const char* what;
    // A plain function pointer, so each case builds its bytes only when the test runs; the
    // captureless lambdas below convert to it.
    juce::MemoryBlock (*makeBytes)();
    PresetFile::Kind expected;
};

class PresetFileCheck : public testing::TestWithParam<CheckCase>
{
};

TEST_P (PresetFileCheck, ClassifiesBytes)
{
    const auto bytes = GetParam().makeBytes();
    EXPECT_EQ (PresetFile::check (bytes.getData(), bytes.getSize()), GetParam().expected) << GetParam().what;
}

using Kind = PresetFile::Kind;

juce::MemoryBlock empty()
{
    return {};
}

template <size_t size>
juce::MemoryBlock counting()
{
    return makeCountingBytes (size);
}

template <size_t size, juce::uint32 code = pluginCode, juce::uint32 versionWord = version>
juce::MemoryBlock headered()
{
    return headeredFile (size, code, versionWord);
}

template <juce::uint32 lengthWord>
juce::MemoryBlock lengthWordOf137()
{
    return fileWithWords (137, { magic, pluginCode, version, lengthWord });
}

// Each boundary is tried from both sides: raw 107 and 109 are rejected while 108 passes
// headerless, a body of 107 bytes is rejected and 108 accepted, and a length word one off from the
// real size rejects.
INSTANTIATE_TEST_SUITE_P (
    Sizes, PresetFileCheck,
    testing::Values (CheckCase{ "empty", empty, Kind::rejected }, CheckCase{ "1 byte", counting<1>, Kind::rejected },
                     CheckCase{ "2 bytes", counting<2>, Kind::rejected },
                     CheckCase{ "3 bytes", counting<3>, Kind::rejected },
                     CheckCase{ "raw 107", counting<107>, Kind::rejected },
                     CheckCase{ "raw 108", counting<108>, Kind::headerless },
                     CheckCase{ "raw 109", counting<109>, Kind::rejected },
                     CheckCase{ "magic only, 4 bytes", [] { return fileWithWords (4, { magic }); }, Kind::rejected },
                     CheckCase{ "magic, 8 bytes",
                                [] {
                                    return fileWithWords (8, { magic, pluginCode });
                                },
                                Kind::rejected },
                     CheckCase{ "full header claiming 16", headered<16>, Kind::rejected },
                     CheckCase{ "1-byte body", headered<17>, Kind::rejected },
                     CheckCase{ "107-byte body", headered<16 + 107>, Kind::rejected },
                     CheckCase{ "108-byte body", headered<16 + 108>, Kind::headered },
                     CheckCase{ "121-byte body", headered<137>, Kind::headered },
                     CheckCase{ "version 0", headered<137, pluginCode, 0>, Kind::headered },
                     CheckCase{ "version all ones", headered<137, pluginCode, 0xFFFFFFFF>, Kind::headered },
                     CheckCase{ "other plug-in code", headered<137, 0x4C31736C>, Kind::rejected },
                     CheckCase{ "length word one more", lengthWordOf137<138>, Kind::rejected },
                     CheckCase{ "length word one less", lengthWordOf137<136>, Kind::rejected },
                     CheckCase{ "108 bytes starting with the magic",
                                [] {
                                    // Even at the headerless size of 108, a block that begins with
                                    // the header words is rejected rather than taken as raw state.
                                    return fileWithWords (108, { magic, pluginCode, version, 100 });
                                },
                                Kind::rejected },
                     CheckCase{ "64 KiB", headered<64 * 1024>, Kind::headered },
                     CheckCase{ "over 64 KiB", headered<64 * 1024 + 1>, Kind::rejected }),
    [] (const auto& checkCase) { return caseName (checkCase.param.what); });

TEST (PresetFile, HeaderOnEmptyBlockIsSixteenBytesWithLengthSixteen)
{
    juce::MemoryBlock block;
    PresetFile::addFileHeader (block);

    // The four words least significant byte first; the length word 0x10 is 16, the header alone.
    const juce::uint8 expected[] = { 0x62, 0x74, 0x73, 0x4F, 0x6B, 0x73, 0x31, 0x4C,
                                     0x00, 0x00, 0x00, 0x01, 0x10, 0x00, 0x00, 0x00 };
    EXPECT_EQ (block, juce::MemoryBlock (expected, sizeof (expected)));
}

TEST (PresetFile, HeaderInFrontOfPresetChunkMakesA137ByteFileThatStripsBack)
{
    const auto chunk = makePresetState (0.25f);
    // A 121-byte chunk plus the 16-byte header gives 137, which is 0x89 in the length word's low
    // byte.
    ASSERT_EQ (chunk.getSize(), 121u);

    auto file = chunk;
    PresetFile::addFileHeader (file);

    ASSERT_EQ (file.getSize(), 137u);
    EXPECT_EQ ((juce::uint8) file[12], 0x89);
    // The body follows the header byte for byte, and extractState strips the header back to a
    // block equal to the chunk.
    EXPECT_EQ (std::memcmp (file.begin() + 16, chunk.getData(), chunk.getSize()), 0);

    const auto state = PresetFile::extractState (file.getData(), file.getSize());
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (*state, chunk);
}

TEST (PresetFile, ExtractPassesRawStateOnWholeAndRejectsOthers)
{
    // 108 counting bytes are taken as headerless state and returned whole.
    const auto raw = makeCountingBytes (108);
    const auto state = PresetFile::extractState (raw.getData(), raw.getSize());
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (*state, raw);

    const auto tooShort = headeredFile (17);
    // A header with a 1-byte body gives nullptr, and so does a null pointer, even with the
    // accepted raw size of 108.
    EXPECT_EQ (PresetFile::extractState (tooShort.getData(), tooShort.getSize()), nullptr);
    EXPECT_EQ (PresetFile::extractState (nullptr, 108), nullptr);
}
} // namespace
