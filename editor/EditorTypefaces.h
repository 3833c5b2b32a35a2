#pragma once

#include <juce_graphics/juce_graphics.h>

/** The editor's two typefaces, made from the embedded font data once and shared by every editor until JUCE shuts
    down. Message thread only. */
class EditorTypefaces
{
public:
    EditorTypefaces();

    /** A font of the medium face at JUCE's default height, no extra kerning. */
    juce::Font medium() const;
    /** A font of the condensed face at JUCE's default height, no extra kerning. */
    juce::Font condensed() const;

private:
    /** Null when the data is missing; the fonts then fall back to JUCE's default sans-serif. */
    juce::Typeface::Ptr mediumFace;
    juce::Typeface::Ptr condensedFace;
};
