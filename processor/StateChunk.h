#pragma once

#include "PresetRecords.h"

#include <array>
#include <optional>

/** The processor's persistent state as a little-endian chunk: 26 normalised parameter values (float32), the EQ page
    (int32), three reserved zero words, the bus-mode byte and, in host state saved while a library preset is current,
    the two name hashes of that preset. The first 108 bytes are the older raw form, still accepted. */
namespace StateChunk
{
/** Number of parameter values in a chunk. */
constexpr int valueCount = 26;
/** Size in bytes of the older raw form: values and EQ page. */
constexpr int rawSize = 108;
/** Size in bytes of a chunk without preset hashes. */
constexpr int chunkSize = 121;
/** Size in bytes of a host chunk that names its current preset. */
constexpr int chunkWithPresetSize = 129;

/** Normalised parameter values in parameter-index order. */
using Values = std::array<float, valueCount>;

/** What a chunk carries, in the processor's terms. */
struct Contents
{
    /** Parameter values, each finite and within 0..1. */
    Values values{};
    /** EQ page, 0 or 1. */
    juce::int32 eqPage = 0;
    /** Bus mode; host state always sets it, preset state never does. */
    std::optional<bool> busMode;
    /** The preset a host state names, when the chunk reaches that far. */
    std::optional<PresetHashes> currentPreset;
};

/** Appends one chunk to destination: 121 bytes, or 129 when currentPreset is given. */
void append (juce::MemoryBlock& destination, const Values& values, juce::int32 eqPage, bool busMode,
             const std::optional<PresetHashes>& currentPreset);

/** Reads a chunk of sizeInBytes bytes as host state or preset state. None for a corrupt chunk (negative size, or
    shorter than the raw form), which must leave the state alone. A value that is not finite becomes its entry of
    normalisedDefaults; other values are clamped to 0..1. */
std::optional<Contents> parse (const void* data, int sizeInBytes, bool isPreset, const Values& normalisedDefaults);
} // namespace StateChunk
