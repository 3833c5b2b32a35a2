/*
 * Turns category folder and preset file names into the names shown, and decides whether a typed
 * name may become a user preset file; the checks are per code point and partly depend on the
 * platform.
 */
#include "PresetName.h"

namespace
{
constexpr const char* unknownName = "Unknown name";

bool isControlCharacter (juce::juce_wchar c) noexcept
{
    constexpr juce::juce_wchar firstPrintable = 0x20;
    constexpr juce::juce_wchar deleteCharacter = 0x7f;
    constexpr juce::juce_wchar lastC1Control = 0x9f;
    // Refuses C0 controls, DEL and the C1 range: 0x85 is refused, 0xA0 passes.
    return c < firstPrintable || (c >= deleteCharacter && c <= lastC1Control);
}

bool isForbiddenCharacter (juce::juce_wchar c) noexcept
{
#if JUCE_WINDOWS
    // Characters that Windows refuses in file names; elsewhere they are ordinary.
    if (juce::String ("<>\"|?*").containsChar (c))
        return true;
#endif
    return c == '/' || c == '\\' || c == ':' || isControlCharacter (c);
}
} // namespace

juce::String presetNameFromFileName (const juce::String& fileName, bool isUser)
{
    auto text = fileName;

    if (!isUser)
    {
        if (!text.containsChar ('_'))
            return unknownName;

        // "10_Hall.preset" becomes "Hall.preset", and then the extension step below makes it
        // "Hall".
        text = text.fromFirstOccurrenceOf ("_", false, false);
    }

    // Only the last dot counts: "Big.Hall.x" shows as "Big.Hall".
    return text.containsChar ('.') ? text.upToLastOccurrenceOf (".", false, false) : text;
}

bool isSafePresetName (const juce::String& name)
{
    if (name.isEmpty() || name.startsWithChar ('.') || name.startsWithChar ('~'))
        return false;

    // Counts UTF-8 bytes, so a name of multi-byte characters reaches the limit with fewer
    // characters.
    if ((int) name.getNumBytesAsUTF8() > maxPresetNameBytes)
        return false;

#if JUCE_WINDOWS
    // Windows drops a trailing dot or space, so the file written would carry another name.
    if (name.endsWithChar ('.') || name.endsWithChar (' '))
        return false;
#endif

    for (auto p = name.getCharPointer(); !p.isEmpty();)
        if (isForbiddenCharacter (p.getAndAdvance()))
            return false;

    return true;
}
