#pragma once

#include <juce_graphics/juce_graphics.h>

namespace art
{

/** The project's typefaces, read from resources/fonts, so the pictures use the plug-in's own lettering. */
struct ArtFonts
{
    /** Loads every typeface; reports the first file that cannot be read in errorMessage. */
    static bool load (const juce::File& fontsFolder, ArtFonts& fonts, juce::String& errorMessage);

    juce::Typeface::Ptr medium;
    juce::Typeface::Ptr condensed;
    juce::Typeface::Ptr overpassRegular;
    juce::Typeface::Ptr overpassSemiBold;
};

/** A font of the typeface whose capital letters are capHeight logical units tall. */
juce::Font fontWithCapHeight (const juce::Typeface::Ptr& typeface, float capHeight);

/** Draws text as outlines, its ink starting at x and its baseline at baselineY; kerning is in ems. */
void drawSpacedText (juce::Graphics& g, const juce::String& text, const juce::Font& font, float x, float baselineY,
                     float extraKerningEms);

/** Width of the ink of text drawn by drawSpacedText, from its leftmost to its rightmost point. */
float spacedTextWidth (const juce::String& text, const juce::Font& font, float extraKerningEms);

} // namespace art
