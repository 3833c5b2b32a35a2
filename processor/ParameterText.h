#pragma once

#include "ParameterTable.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

/** The words of the reverb types in index order, as the editor lays them over its selector's rings (type 0 on the
    outermost) and as hosts show them: type 2, the shortest input diffuser, makes the smallest rooms. */
inline constexpr std::array<const char*, 3> reverbTypeLabels{ "LARGE", "MEDIUM", "SMALL" };

/** The entry a Choice or Switch parameter (index 0..25) selects at a normalised value, as the audio road reads it:
    a switch is 1 above one half ("Ducker On/Off" from one half), an EQ type is the nearest index (halves to the
    even one), the reverb type is truncated. 0 for continuous parameters. */
int selectedEntry (int index, float normalisedValue) noexcept;

/** Number part of a value text as the editor's labels and pop-up show it: whole milliseconds (halves away from
    zero), hertz to one decimal, anything else to two decimals. */
juce::String formatParameterValue (const ParameterDescriptor& descriptor, float realValue);

/** Number part of a value text as hosts show it: formatParameterValue's digits, and up to two more decimals where those
    give fewer than two significant digits ("1.5" ms, "0.25" ms, "0.081" Hz, not "2", "0" and "0.1"), so that a text
    read back lands on the value it stands for to within half its last digit and a few per cent. */
juce::String formatHostParameterValue (const ParameterDescriptor& descriptor, float realValue);

/** The text hosts show for parameter index (0..25) at a normalised value: the number (formatHostParameterValue), one
    space and the unit ("20 ms", "1.80 s", "1.5 ms"; the bare number where there is no unit), "On" or "Off" for a
    switch, the selected entry's name for a choice. */
juce::String parameterValueText (int index, float normalisedValue);

/** parameterValueText with the editor's numbers (formatParameterValue): "2 ms" where a host reads "2.4 ms". */
juce::String editorValueText (int index, float normalisedValue);

/** The normalised value that a typed text names for parameter index (0..25), clamped to 0..1; nothing when the text
    names no value. Numbers may carry an exponent ("1e1") and the unit or one that converts ("1.8", "1.8 s",
    "1800 ms", "2k", "2 kHz", "500 mHz"); switches read "On" and "Off" or "1" and "0", choices their entries' names,
    case and spacing ignored. */
std::optional<float> parameterValueFromText (int index, const juce::String& text);
