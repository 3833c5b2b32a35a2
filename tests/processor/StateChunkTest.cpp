/*
 * Tests the binary state chunk: its little-endian layout, appending after existing bytes, and what
 * `StateChunk::parse` recovers for each chunk size. The layout is 104 bytes of float values, the
 * EQ page at 104, zeroed reserved bytes at 108 to 119, the bus mode byte at 120, then the category
 * and name hashes at 121 and 125. Each size is parsed both as a host chunk and as a preset chunk.
 * The file also checks value sanitising and the name hash's arithmetic.
 */
#include "StateChunk.h"
#include "PresetTestSupport.h"
#include "TestNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Distinct values 1/32, 2/32, … make any shifted or swapped slot visible; the first encodes as
// 0x3d000000.
StateChunk::Values countingValues()
{
    StateChunk::Values values;
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = (float) (i + 1) / 32.0f;
    return values;
}

// A default of 0.75 differs from every counting value, so a replaced value can be told apart from
// a read one.
StateChunk::Values defaults()
{
    StateChunk::Values values;
    values.fill (0.75f);
    return values;
}

/** A 129-byte host chunk with counting values, EQ page 1, bus mode on and the hashes 0x11223344 / 0x55667788. */
juce::MemoryBlock fullHostChunk()
{
    juce::MemoryBlock chunk;
    StateChunk::append (chunk, countingValues(), 1, true, PresetHashes{ 0x11223344, 0x55667788 });
    return chunk;
}

TEST (StateChunk, LayoutIsLittleEndianValuesPageReservedBusModeAndHashes)
{
    const auto chunk = fullHostChunk();
    ASSERT_EQ (chunk.getSize(), 129u);

    const auto* bytes = static_cast<const juce::uint8*> (chunk.getData());
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x3d000000u) << "1/32 as float32";
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 104), 1u);
    // The reserved bytes between the page and the bus mode are written as zeros.
    for (int offset = 108; offset < 120; ++offset)
        EXPECT_EQ (bytes[offset], 0);
    EXPECT_EQ (bytes[120], 1);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 121), 0x11223344u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 125), 0x55667788u);

    juce::MemoryBlock withoutPreset;
    StateChunk::append (withoutPreset, countingValues(), 0, false, std::nullopt);
    EXPECT_EQ (withoutPreset.getSize(), 121u);
    EXPECT_EQ (withoutPreset[120], 0);
}

TEST (StateChunk, AppendsAfterExistingContent)
{
    auto block = makeCountingBytes (10);
    StateChunk::append (block, countingValues(), 1, true, PresetHashes{ 0x11223344, 0x55667788 });

    ASSERT_EQ (block.getSize(), 139u);
    EXPECT_EQ (std::memcmp (block.getData(), makeCountingBytes (10).getData(), 10), 0);
    EXPECT_EQ (std::memcmp (block.begin() + 10, fullHostChunk().getData(), 129), 0);
}

struct SizeCase
{
    int size;
    bool readable;
    bool busMode;
    std::optional<PresetHashes> hostPreset;
};

class ChunkSize : public testing::TestWithParam<SizeCase>
{
};

TEST_P (ChunkSize, DecidesWhatIsRestored)
{
    const auto& expected = GetParam();
    auto chunk = fullHostChunk();
    // Adding 100 filler bytes to 129 gives 229 bytes, so every tested size up to 200 reads real
    // memory.
    chunk.append (makeCountingBytes (100).getData(), 100);

    const auto host = StateChunk::parse (chunk.getData(), expected.size, false, defaults());
    const auto preset = StateChunk::parse (chunk.getData(), expected.size, true, defaults());

    ASSERT_EQ (host.has_value(), expected.readable);
    ASSERT_EQ (preset.has_value(), expected.readable);
    if (!expected.readable)
        return;

    EXPECT_EQ (host->values, countingValues());
    EXPECT_EQ (host->eqPage, 1);
    // The bus mode is present only when the chunk reaches byte 120, that is, from 121 bytes on.
    EXPECT_EQ (host->busMode, std::optional<bool> (expected.busMode));
    EXPECT_EQ (host->currentPreset, expected.hostPreset);

    EXPECT_EQ (preset->values, countingValues());
    EXPECT_EQ (preset->eqPage, 1);
    // A preset parse ignores the bus mode byte and the hashes even when the chunk holds them.
    EXPECT_FALSE (preset->busMode.has_value()) << "a preset never sets the bus mode";
    EXPECT_FALSE (preset->currentPreset.has_value());
}

constexpr PresetHashes storedHashes{ 0x11223344, 0x55667788 };

// A hash word shorter than four bytes reads as 0. At 122 bytes both hashes are 0, and at 125 only
// the category is whole. The hashes are present at all once the chunk exceeds 121 bytes.
INSTANTIATE_TEST_SUITE_P (
    Sizes, ChunkSize,
    testing::Values (SizeCase{ -1, false, false, {} }, SizeCase{ 0, false, false, {} }, SizeCase{ 1, false, false, {} },
                     SizeCase{ 107, false, false, {} }, SizeCase{ 108, true, false, {} },
                     SizeCase{ 109, true, false, {} }, SizeCase{ 120, true, false, {} },
                     SizeCase{ 121, true, true, {} }, SizeCase{ 122, true, true, PresetHashes{ 0, 0 } },
                     SizeCase{ 125, true, true, PresetHashes{ storedHashes.category, 0 } },
                     SizeCase{ 129, true, true, storedHashes }, SizeCase{ 200, true, true, storedHashes }),
    [] (const auto& sizeCase)
    { return sizeCase.param.size < 0 ? std::string ("negative") : "bytes" + std::to_string (sizeCase.param.size); });

// A null pointer is refused even with a size large enough for a whole chunk.
TEST (StateChunk, NullDataIsCorrupt)
{
    EXPECT_FALSE (StateChunk::parse (nullptr, 121, false, defaults()).has_value());
}

// Non-finite values fall back to the defaults, out-of-range values clamp to 0 and 1, and an EQ
// page of 7 reads as 1.
TEST (StateChunk, RestoredValuesAreFiniteWithinRangeAndThePageIsZeroOrOne)
{
    auto values = countingValues();
    values[0] = std::numeric_limits<float>::quiet_NaN();
    values[1] = std::numeric_limits<float>::infinity();
    values[2] = -std::numeric_limits<float>::infinity();
    values[3] = -0.5f;
    values[4] = 2.0f;
    juce::MemoryBlock chunk;
    StateChunk::append (chunk, values, 7, false, std::nullopt);

    const auto contents = StateChunk::parse (chunk.getData(), (int) chunk.getSize(), true, defaults());
    ASSERT_TRUE (contents.has_value());

    const float expected[] = { 0.75f, 0.75f, 0.75f, 0.0f, 1.0f };
    for (size_t i = 0; i < std::size (expected); ++i)
        EXPECT_EQ (contents->values[i], expected[i]) << "value " << i;
    // Values already in range pass through unchanged.
    EXPECT_EQ (contents->values[5], values[5]);
    EXPECT_EQ (contents->eqPage, 1);
}

struct HashCase
{
    const char* text;
    juce::int32 expected;
};

class NameHash : public testing::TestWithParam<HashCase>
{
};

// The hash runs over Unicode code points, not UTF-8 bytes. For example, "𝄞" is the single code
// point 119070, and "A𝄞" gives 65 × 31 + 119070 = 121085.
TEST_P (NameHash, RunsOverCodePoints)
{
    EXPECT_EQ (presetNameHash (juce::String::fromUTF8 (GetParam().text)), GetParam().expected);
}

// h = h * 31 + code point, modulo 2^32, read as a signed word.
INSTANTIATE_TEST_SUITE_P (Texts, NameHash,
                          testing::Values (HashCase{ "", 0 }, HashCase{ "Hall", 2241625 },
                                           HashCase{ "Medium Hall", -1728537084 }, HashCase{ "Hallé", 69490608 },
                                           HashCase{ "𝄞", 119070 }, HashCase{ "A𝄞", 121085 }),
                          [] (const auto& hashCase) { return numberedCaseName (hashCase.index, hashCase.param.text); });
} // namespace
