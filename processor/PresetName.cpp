#include "PresetName.h"

#include <cstring>

namespace
{
constexpr const char* unknownName = "Unknown name";

bool isControlCharacter (juce::juce_wchar c) noexcept
{
    constexpr juce::juce_wchar firstPrintable = 0x20;
    constexpr juce::juce_wchar deleteCharacter = 0x7f;
    constexpr juce::juce_wchar lastC1Control = 0x9f;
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
/** Bytes in the UTF-8 sequence that starts at text (at most size bytes left), or 0 when none starts there. */
int utf8SequenceLength (const char* text, int size) noexcept
{
    const auto lead = (juce::uint8) text[0];
    const int length = lead < 0x80                    ? 1
                       : lead >= 0xc2 && lead <= 0xdf ? 2
                       : lead >= 0xe0 && lead <= 0xef ? 3
                       : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                      : 0;
    if (length == 0 || length > size)
        return 0;

    for (int i = 1; i < length; ++i)
        if (((juce::uint8) text[i] & 0xc0) != 0x80)
            return 0;

    return length;
}

/** The text with every byte that is not part of a UTF-8 character shown as U+FFFD. A file name on disk may hold any
    bytes, and JUCE steps through characters by their lead bytes alone, so a stray lead byte would carry it past the
    end of the text. */
juce::String withWholeCharacters (const juce::String& text)
{
    const auto* bytes = text.toRawUTF8();
    // Counted to the terminator: JUCE's own count decodes characters and stops at the first broken one.
    const auto size = (int) std::strlen (bytes);

    if (juce::CharPointer_UTF8::isValidString (bytes, size))
        return text;

    constexpr juce::juce_wchar replacementCharacter = 0xfffd;
    juce::String result;

    for (int i = 0; i < size;)
    {
        if (const auto length = utf8SequenceLength (bytes + i, size - i); length > 0)
        {
            result += juce::String::fromUTF8 (bytes + i, length);
            i += length;
        }
        else
        {
            result += juce::String::charToString (replacementCharacter);
            ++i;
        }
    }

    return result;
}
} // namespace

juce::String presetNameFromFileName (const juce::String& fileName, bool isUser)
{
    auto text = withWholeCharacters (fileName);

    if (!isUser)
    {
        if (!text.containsChar ('_'))
            return unknownName;

        text = text.fromFirstOccurrenceOf ("_", false, false);
    }

    return text.containsChar ('.') ? text.upToLastOccurrenceOf (".", false, false) : text;
}

bool isSafePresetName (const juce::String& name)
{
    if (name.isEmpty() || name.startsWithChar ('.') || name.startsWithChar ('~'))
        return false;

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
