#pragma once

#include <juce_core/juce_core.h>

/** Longest preset name, in UTF-8 bytes, that may be saved; the file name then still fits common limits together
    with its extension and the temporary-file affixes used while writing it. */
constexpr int maxPresetNameBytes = 128;

/** The name shown for a category folder or preset file. Factory names drop their sort prefix up to the first "_"
    ("Unknown name" when there is none); every name drops the extension after its last ".". */
juce::String presetNameFromFileName (const juce::String& fileName, bool isUser);

/** True when a typed name can become a file directly inside the user folder: not empty, not starting with "." or
    "~", no path separators, drive colons or control characters, and at most maxPresetNameBytes long. */
bool isSafePresetName (const juce::String& name);
