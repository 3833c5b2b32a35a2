#pragma once

#include <juce_graphics/juce_graphics.h>

/** A picture of the preset manager (stored at twice its drawn size) by its resource identifier, such as
    "pm_save_png", decoded through JUCE's image cache; a null image when there is none. Message thread. */
juce::Image loadPresetManagerPicture (const char* identifier);

/** The preset manager's two typefaces, made from the embedded font data once and shared until JUCE shuts down;
    views hold them through a juce::SharedResourcePointer<PMTypefaces>. Message thread. */
class PMTypefaces
{
public:
    PMTypefaces();

    /** A font of Overpass Regular at JUCE's default height. */
    juce::Font regular() const;
    /** A font of Overpass SemiBold at JUCE's default height. */
    juce::Font semiBold() const;

private:
    /** Null when the data cannot be read; the fonts then fall back to JUCE's default sans-serif. */
    juce::Typeface::Ptr regularFace;
    juce::Typeface::Ptr semiBoldFace;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMTypefaces)
};
