#pragma once

#include <juce_graphics/juce_graphics.h>

/** The typeface made from compiled-in font data (sizeInBytes bytes at data), made once per font and shared by every
    editor and preset browser until JUCE shuts down; null for missing data. Message thread only. */
juce::Typeface::Ptr sharedTypeface (const void* data, int sizeInBytes);

/** A font of face at JUCE's default height, no extra kerning; JUCE's default sans-serif where face is null. */
juce::Font fontOf (const juce::Typeface::Ptr& face);
