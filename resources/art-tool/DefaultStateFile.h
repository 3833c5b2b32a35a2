#pragma once

#include <juce_core/juce_core.h>

namespace art
{

/**
    Writes the built-in default state, "Nice_Hall.drp": the 26 normalised parameter values of the factory
    "Medium Hall" sound as little-endian float32 in parameter order, then the EQ page as int32 (108 bytes).
*/
bool writeDefaultState (const juce::File& file);

} // namespace art
