#pragma once

#include <juce_core/juce_core.h>

/** One preset as listed by the preset library; handed out by copy. The empty entry (all defaults) stands for
    "no such preset". */
struct PresetEntry
{
    /** True for a listed preset; for the current preset, true while a listed preset is current. */
    bool valid = false;
    /** Display name. */
    juce::String name;
    /** Position in its category's preset list. */
    int presetIndex = 0;
    /** Position of its category in the category list. */
    int categoryIndex = 0;
    /** Copy of its category's isUserCategory. */
    bool isUserPreset = false;
    /** Full path of the preset file. */
    juce::String path;
};

/** One preset category with its presets in file-name order; a copy copies the whole list. */
struct PresetCategory
{
    /** True only for the user category. */
    bool isUserCategory = false;
    /** Display name. */
    juce::String name;
    /** Name of the category's folder (not a path). */
    juce::String folderName;
    /** Position in the category list. */
    int index = 0;
    /** The category's presets; element access out of range yields the empty entry. */
    juce::Array<PresetEntry> presets;
};

/** The two name hashes by which a host state names the preset that was current when it was saved. */
struct PresetHashes
{
    /** Hash of the category's display name. */
    juce::int32 category = 0;
    /** Hash of the preset's display name. */
    juce::int32 preset = 0;

    bool operator== (const PresetHashes& other) const noexcept
    {
        return category == other.category && preset == other.preset;
    }
};

/** The stored hash of a display name: h = h * 31 + code point over the text, in unsigned 32-bit arithmetic. */
inline juce::int32 presetNameHash (const juce::String& name) noexcept
{
    return name.hashCode();
}
