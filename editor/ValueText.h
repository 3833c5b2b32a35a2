#pragma once

#include "ParameterTable.h"

#include <juce_core/juce_core.h>

/** Number part of a value text: whole milliseconds (halves away from zero), hertz to one decimal, anything
    else to two decimals. */
juce::String formatParameterValue (const ParameterDescriptor& descriptor, float realValue);

/** What a value label or the value pop-up shows for parameter index (0..25) at a normalised value: the
    number, one space and the unit, as "20 ms" or "1.80 s". */
juce::String parameterValueText (int index, float normalisedValue);
