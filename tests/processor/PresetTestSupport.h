#pragma once

#include "StateChunk.h"

#include <juce_core/juce_core.h>

/** A fresh folder under the system's temporary folder, removed with everything in it at the end of the scope. */
class TemporaryFolder
{
public:
    TemporaryFolder()
        : folder (juce::File::createTempFile ("halvane-test"))
    {
        folder.createDirectory();
    }

    ~TemporaryFolder() { folder.deleteRecursively(); }

    TemporaryFolder (const TemporaryFolder&) = delete;
    TemporaryFolder& operator= (const TemporaryFolder&) = delete;

    /** The folder itself. */
    const juce::File& get() const noexcept { return folder; }

    /** A path below the folder ("/" separates components). */
    juce::File operator/ (const juce::String& relativePath) const { return folder.getChildFile (relativePath); }

private:
    juce::File folder;
};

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
