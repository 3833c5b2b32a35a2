#pragma once

#include "AppDataFolder.h"
#include "PresetFile.h"
#include "PresetRecords.h"

#include <memory>
#include <mutex>
#include <optional>

/** The factory and user presets found on disk, in categories, plus the current preset.

    Factory categories are the sub-folders of "Factory Presets" (scanned once, at construction); the user category
    "User Presets" comes last and is the only one saved to and deleted from. The library never applies a state: it
    hands state blocks to its caller and takes them for saving.

    Thread safety: every public operation takes the library's one lock, so the preset manager (message thread) and
    the host's state calls (any thread) may use it at once; the audio thread never calls it. Everything is handed out
    by copy. */
class PresetLibrary
{
public:
    /** Format version written into every preset file header. */
    static constexpr juce::uint32 formatVersion = PresetFile::formatVersion;
    /** Preset file extension, without the dot. */
    static constexpr const char* extension = PresetFile::extension;
    /** Size in bytes of a headerless raw preset state. */
    static constexpr int expectedRawSize = (int) PresetFile::expectedRawSize;

    /** Scans the platform's preset folders. */
    PresetLibrary();

    /** Scans the folders of the given folder object (e.g. temporary folders in tests). */
    explicit PresetLibrary (AppDataFolder folders);

    /** A deep copy of the category list: factory categories, then the user category. */
    juce::Array<PresetCategory> getCategories() const;

    /** A copy of the current preset. Before any selection it is not valid, named "missing preset", in the user
        category with preset index -1. */
    PresetEntry getCurrentPreset() const;

    /** The name hashes of the current preset, or none when no listed preset is current. */
    std::optional<PresetHashes> getCurrentPresetHashes() const;

    /** Makes preset p of category c current; false (current unchanged) when there is no such preset. */
    bool selectPreset (int c, int p);

    /** Makes the first preset with exactly these display names current; when there is none, marks the current preset
        not valid, names it presetName and returns false. */
    bool selectPresetByName (const juce::String& categoryName, const juce::String& presetName);

    /** Makes the first preset whose category and own display names have these hashes current; false (current
        unchanged) when there is none. */
    bool selectPresetByHash (juce::int32 categoryHash, juce::int32 presetHash);

    /** As selectPresetByHash, but marks the current preset not valid when there is no match, in one step. */
    bool selectPresetByHashOrInvalidate (const PresetHashes& hashes);

    /** The state held by preset p of category c (header stripped), or none when it is missing or fails the check. */
    std::unique_ptr<juce::MemoryBlock> loadPresetData (int c, int p) const;

    /** The whole file of preset p of category c, or none. */
    std::unique_ptr<juce::MemoryBlock> readPresetFile (int c, int p) const;

    /** Position of the user category, or -1 when there is none. */
    int getUserCategoryIndex() const;

    /** Saves a copy of state behind a file header as name + ".halvanepreset" in the user folder, replacing a file of
        that name only once the new one is complete, and makes it current. False (nothing written, the current preset
        unchanged) when c is not the user category, name is not safe (isSafePresetName) or the write fails. */
    bool savePreset (const juce::MemoryBlock& state, const juce::String& name, int c);

    /** Deletes user preset p of category c; a deleted current preset stays named but not valid. */
    bool deletePreset (int c, int p);

    /** True when c is a category position and p a position in its preset list. */
    bool isValidPresetIndex (int c, int p) const;

    /** The state held by size bytes of an imported file (header stripped), or none when they fail the check. */
    static std::unique_ptr<juce::MemoryBlock> checkPresetData (const void* data, int size);

    /** Reads a file the user chose to import, refusing large files unread, and checks it as checkPresetData. */
    static std::unique_ptr<juce::MemoryBlock> importPresetFile (const juce::File& file);

    /** Writes state behind a file header to a file the user chose; false when the write fails (target untouched). */
    static bool exportPresetFile (const juce::File& file, const juce::MemoryBlock& state);

    /** After an import: no listed preset is current, and the current entry is named after the file. */
    void setImportedPresetName (const juce::String& fileName);

    /** Display name of preset p of category c, or empty text when there is none. */
    juce::String getPresetName (int c, int p) const;

    /** The first preset of category c whose display name equals name ignoring case, or the empty entry. */
    PresetEntry findPreset (const juce::String& name, int c) const;

    /** Whether the file passes the preset-file check. */
    bool isPresetFile (const juce::File& file) const;

    /** Puts the 16-byte preset file header in front of the block's content, in place. */
    static void addFileHeader (juce::MemoryBlock& block);

private:
    void rescan();
    void scanCategory (int c);
    bool selectPresetLocked (int c, int p);
    bool selectPresetByHashLocked (const PresetHashes& hashes);
    bool isValidPresetIndexLocked (int c, int p) const;
    PresetEntry findSavedPreset (const juce::String& name, const juce::File& written, int c) const;

    mutable std::mutex lock;
    PresetEntry current;                    // guarded by lock
    juce::Array<PresetCategory> categories; // guarded by lock
    const AppDataFolder folders;
    const juce::String factoryFolderName{ "Factory Presets" };
    const juce::String userFolderName{ "User Presets" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetLibrary)
};
