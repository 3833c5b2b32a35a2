#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** The bytes of a preset file: a 16-byte header (four little-endian words: maker code, plug-in code, format version,
    total length) in front of a state chunk, or a bare headerless raw state of the older form. Saving, exporting,
    scanning, loading and importing all go through here so that they agree byte for byte. */
namespace PresetFile
{
/** 'Ostb', first character in the most significant byte. */
constexpr juce::uint32 magic = 0x4F737462;
/** 'L1sk', first character in the most significant byte. */
constexpr juce::uint32 pluginCode = 0x4C31736B;
/** Written into every header; never compared when reading. */
constexpr juce::uint32 formatVersion = 0x01000000;
/** Header size in bytes. */
constexpr size_t headerSize = 16;
/** Size in bytes of the headerless raw state, and the least state a headered file must carry. */
constexpr size_t expectedRawSize = 108;
/** Largest preset file in bytes; bigger files are refused without being read whole. */
constexpr size_t maxFileSize = 64 * 1024;
/** File name extension, without the dot. */
constexpr const char* extension = "halvanepreset";

/** What the preset-file check makes of a block of bytes. */
enum class Kind
{
    rejected,
    headerless,
    headered
};

/** Applies the preset-file check to size bytes at data. */
Kind check (const void* data, size_t size) noexcept;

/** Puts the 16-byte header in front of the block's content, in place. */
void addFileHeader (juce::MemoryBlock& block);

/** The state carried by an accepted file (header stripped), or none when the check rejects the bytes. */
std::unique_ptr<juce::MemoryBlock> extractState (const void* data, size_t size);
} // namespace PresetFile
