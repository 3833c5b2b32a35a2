#pragma once

#include <juce_graphics/juce_graphics.h>

/** Places in the editor, from its fixed layout: the browser opens at (310, 30); its presets list starts at
    (171, 71) inside it, rows 24 px apart. */
inline const juce::Point<int> nameBar{ 486, 407 };
inline const juce::Point<int> plateBelowTheBrowser{ 100, 400 };

inline juce::Point<int> presetRow (int row)
{
    return { 310 + 171 + 40, 30 + 71 + 24 * row + 12 };
}
