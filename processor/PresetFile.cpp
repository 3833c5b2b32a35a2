/*
 * Classifies preset-file bytes, adds the 16-byte header and strips it again. check decides the
 * kind, extractState copies out the state of an accepted kind, and addFileHeader writes the header
 * that check reads.
 */
#include "PresetFile.h"

namespace PresetFile
{
namespace
{
constexpr size_t wordSize = 4;

juce::uint32 wordAt (const void* data, size_t wordIndex) noexcept
{
    return juce::ByteOrder::littleEndianInt (static_cast<const char*> (data) + wordIndex * wordSize);
}
} // namespace

Kind check (const void* data, size_t size) noexcept
{
    // Fewer than 4 bytes leave no first word to read; more than 64 KiB is refused.
    if (data == nullptr || size < wordSize || size > maxFileSize)
        return Kind::rejected;

    // Without the maker code only exactly 108 bytes count, as headerless. Below, the size test
    // comes first, so words 1 and 3 are read only from at least 124 bytes, and word 3 must equal
    // the total size.
    if (wordAt (data, 0) != magic)
        return size == expectedRawSize ? Kind::headerless : Kind::rejected;

    // A body shorter than the raw state would restore as silence while the load reports success.
    const bool accepted = size >= headerSize + expectedRawSize && wordAt (data, 1) == pluginCode &&
                          wordAt (data, 3) == (juce::uint32) size;

    return accepted ? Kind::headered : Kind::rejected;
}

// writeInt writes little-endian, matching wordAt; a 108-byte state gets length 124. Inserting at
// offset 0 puts the header before the state.
void addFileHeader (juce::MemoryBlock& block)
{
    juce::MemoryOutputStream header (headerSize);
    header.writeInt ((int) magic);
    header.writeInt ((int) pluginCode);
    header.writeInt ((int) formatVersion);
    header.writeInt ((int) (juce::uint32) (block.getSize() + headerSize));

    block.insert (header.getData(), header.getDataSize(), 0);
}

std::unique_ptr<juce::MemoryBlock> extractState (const void* data, size_t size)
{
    switch (check (data, size))
    {
        case Kind::headerless:
            return std::make_unique<juce::MemoryBlock> (data, size);
        case Kind::headered:
            return std::make_unique<juce::MemoryBlock> (static_cast<const char*> (data) + headerSize,
                                                        size - headerSize);
        case Kind::rejected:
            break;
    }

    return nullptr;
}
} // namespace PresetFile
