#pragma once

#include "ScopedTestEnvironment.h"
#include "StateChunk.h"

#include <juce_core/juce_core.h>

/** A 121-byte preset state whose parameter values all equal value, so that files can be told apart. */
inline juce::MemoryBlock makePresetState (float value)
{
    StateChunk::Values values;
    values.fill (value);
    juce::MemoryBlock block;
    StateChunk::append (block, values, 0, false, std::nullopt);
    return block;
}

/** size bytes counting up from 1 (so the first word is never the preset file magic). */
inline juce::MemoryBlock makeCountingBytes (size_t size)
{
    juce::MemoryBlock block (size);
    for (size_t i = 0; i < size; ++i)
        block[i] = (char) (i + 1);
    return block;
}

/** Writes bytes to file, creating its folder. */
inline void writeBytes (const juce::File& file, const juce::MemoryBlock& bytes)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    file.create();
    if (!bytes.isEmpty())
        file.replaceWithData (bytes.getData(), bytes.getSize());
}
