/*
 * Writes the processor state as one little-endian chunk and reads it back. append lays down each
 * value as a float, then the EQ page, three zero words, the bus-mode byte and, when given, two
 * preset hashes. parse accepts any chunk at least as long as the raw form and cleans every value
 * it reads.
 */
#include "StateChunk.h"

#include <cmath>
#include <cstring>

namespace StateChunk
{
namespace
{
// The offsets follow from four-byte words: the EQ page sits at 26 × 4 = 104, the bus-mode byte at
// 108 + 3 × 4 = 120, and the hashes at 121 and 125.
constexpr int wordSize = 4;
constexpr int eqPageOffset = valueCount * wordSize;
constexpr int reservedWordCount = 3;
constexpr int busModeOffset = rawSize + reservedWordCount * wordSize;
constexpr int categoryHashOffset = chunkSize;
constexpr int presetHashOffset = categoryHashOffset + wordSize;

static_assert (eqPageOffset + wordSize == rawSize);
static_assert (busModeOffset + 1 == chunkSize);
static_assert (presetHashOffset + wordSize == chunkWithPresetSize);

/** The word at offset, or 0 when the chunk ends before all four of its bytes. */
juce::uint32 wordAt (const char* data, int size, int offset) noexcept
{
    return offset + wordSize <= size ? juce::ByteOrder::littleEndianInt (data + offset) : 0;
}

// The word's bits are taken as a float. NaN or infinity gives the fallback, and a value such as
// 1.5 is clamped to 1.
float checkedValue (juce::uint32 bits, float fallback) noexcept
{
    float value = 0.0f;
    std::memcpy (&value, &bits, sizeof (value));

    if (!std::isfinite (value))
        return fallback;

    return juce::jlimit (0.0f, 1.0f, value);
}
} // namespace

void append (juce::MemoryBlock& destination, const Values& values, juce::int32 eqPage, bool busMode,
             const std::optional<PresetHashes>& currentPreset)
{
    // True makes the stream append after whatever destination already holds instead of overwriting
    // it.
    juce::MemoryOutputStream out (destination, true);

    for (const auto value : values)
        out.writeFloat (value);

    out.writeInt (eqPage);

    for (int i = 0; i < reservedWordCount; ++i)
        out.writeInt (0);

    out.writeByte (busMode ? 1 : 0);

    if (currentPreset.has_value())
    {
        out.writeInt (currentPreset->category);
        out.writeInt (currentPreset->preset);
    }
}

std::optional<Contents> parse (const void* data, int sizeInBytes, bool isPreset, const Values& normalisedDefaults)
{
    if (data == nullptr || sizeInBytes < rawSize)
        return std::nullopt;

    const auto* bytes = static_cast<const char*> (data);
    Contents contents;

    for (int i = 0; i < valueCount; ++i)
        contents.values[(size_t) i] =
            checkedValue (wordAt (bytes, sizeInBytes, i * wordSize), normalisedDefaults[(size_t) i]);

    // Any non-zero word reads as page 1.
    contents.eqPage = wordAt (bytes, sizeInBytes, eqPageOffset) != 0 ? 1 : 0;

    if (isPreset)
        return contents;

    // A 108-byte raw chunk ends before offset 120, so its bus mode reads false.
    contents.busMode = sizeInBytes > busModeOffset && bytes[busModeOffset] != 0;

    // A hash cut short by the end of the chunk reads as 0, as the stored form has always been read.
    if (sizeInBytes > categoryHashOffset)
        contents.currentPreset = PresetHashes{ (juce::int32) wordAt (bytes, sizeInBytes, categoryHashOffset),
                                               (juce::int32) wordAt (bytes, sizeInBytes, presetHashOffset) };

    return contents;
}
} // namespace StateChunk
