#pragma once

#include "ParameterTable.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

/** What the editor's reverb-type selector calls the types, in index order; hosts list the same words. */
inline constexpr std::array<const char*, 3> reverbTypeLabels{ "SMALL", "MEDIUM", "LARGE" };

/** The entry a Choice or Switch parameter (index 0..25) selects at a normalised value, as the audio road reads it:
    a switch is 1 above one half ("Ducker On/Off" from one half), an EQ type is the nearest index (halves to the
    even one), the reverb type is truncated. 0 for continuous parameters. */
int selectedEntry (int index, float normalisedValue) noexcept;

/** Number part of a value text: whole milliseconds (halves away from zero), hertz to one decimal, anything
    else to two decimals. */
juce::String formatParameterValue (const ParameterDescriptor& descriptor, float realValue);

/** The text of parameter index (0..25) at a normalised value, the same in the editor and in hosts: the number, one
    space and the unit ("20 ms", "1.80 s"; the bare number where there is no unit), "On" or "Off" for a switch, the
    selected entry's name for a choice. */
juce::String parameterValueText (int index, float normalisedValue);

/** The normalised value that a typed text names for parameter index (0..25), clamped to 0..1; nothing when the text
    names no value. Numbers may carry the unit or one that converts ("1.8", "1.8 s", "1800 ms", "2k", "2 kHz");
    switches read "On" and "Off", choices their entries' names, case and spacing ignored. */
std::optional<float> parameterValueFromText (int index, const juce::String& text);
