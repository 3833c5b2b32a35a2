// Any text as a typed preset name or a file name found on disk: a name the safety rule accepts stays a file
// directly inside the user folder and is listed again under itself, as a user or a factory file; a display name
// is never longer than the file name it comes from.
#include "PresetName.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto* bytes = reinterpret_cast<const char*> (data);
    const auto text = juce::String::fromUTF8 (bytes, (int) size);

    // Any bytes, as a file name on disk: the name is worked out without reading past its end (the sanitizer
    // watches every read).
    const auto userName = presetNameFromFileName (text, true);
    const auto factoryName = presetNameFromFileName (text, false);

    // Typed names, and the names of files the plug-in writes, are whole characters.
    if (!juce::CharPointer_UTF8::isValidString (bytes, (int) size))
        return 0;

    if (userName.length() > text.length() || (factoryName != "Unknown name" && factoryName.length() > text.length()))
        std::abort();

    if (!isSafePresetName (text))
        return 0;

    const juce::File folder ("/halvane-user-presets");
    const auto fileName = text + ".halvanepreset";
    if (folder.getChildFile (fileName).getParentDirectory() != folder)
        std::abort();
    if (presetNameFromFileName (fileName, true) != text || presetNameFromFileName ("01_" + fileName, false) != text)
        std::abort();
    return 0;
}
