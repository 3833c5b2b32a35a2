// Any text as a typed preset name or a file name found on disk: a display name is never longer than the file name it
// comes from, and a name the safety rule accepts stays a file directly inside the user folder and is listed again
// under itself, as a user or a factory file.
#include "AppDataFolder.h"
#include "FuzzTarget.h"
#include "PresetName.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Only well-formed UTF-8 reaches a name: the folder listing leaves out any other file name.
    const auto* bytes = reinterpret_cast<const char*> (data);
    if (!isWellFormedUtf8 (bytes, size))
        return 0;

    const auto text = juce::String::fromUTF8 (bytes, (int) size);
    const auto factoryName = presetNameFromFileName (text, false);
    if (presetNameFromFileName (text, true).length() > text.length() ||
        (factoryName != "Unknown name" && factoryName.length() > text.length()))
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
