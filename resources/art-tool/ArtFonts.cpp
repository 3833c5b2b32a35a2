/*
 * Loads the project's four typefaces from a folder and turns text into filled outlines. This lets
 * pictures size lettering by its cap height and place it by its ink rather than by font metrics.
 * Every helper goes through textOutline, whose baseline sits at y = 0. That is what lets
 * drawSpacedText put the baseline at baselineY and lets spacedTextWidth measure the same ink that
 * gets drawn.
 */
#include "ArtFonts.h"

namespace art
{
namespace
{
juce::Typeface::Ptr loadTypeface (const juce::File& file)
{
    juce::MemoryBlock data;

    // An empty file is treated as unreadable, so load reports it the same way as a missing one.
    if (!file.loadFileAsData (data) || data.getSize() == 0)
        return nullptr;

    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

// The letters' outlines with their baseline at y = 0.
juce::Path textOutline (const juce::String& text, const juce::Font& font, float extraKerningEms)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font.withExtraKerningFactor (extraKerningEms), text, 0.0f, 0.0f);
    juce::Path outline;
    glyphs.createPath (outline);
    return outline;
}
} // namespace

bool ArtFonts::load (const juce::File& fontsFolder, ArtFonts& fonts, juce::String& errorMessage)
{
    const std::pair<const char*, juce::Typeface::Ptr*> files[] = {
        { "Jost-Medium.ttf", &fonts.medium },
        { "Teko-Medium.ttf", &fonts.condensed },
        { "Overpass-Regular.ttf", &fonts.overpassRegular },
        { "Overpass-SemiBold.ttf", &fonts.overpassSemiBold },
    };

    // Stops at the first failure: faces loaded before it stay set, the failing one is null, and
    // later ones are left as they were.
    for (const auto& [fileName, typeface] : files)
    {
        *typeface = loadTypeface (fontsFolder.getChildFile (fileName));

        if (*typeface == nullptr)
        {
            errorMessage = "cannot read " + fontsFolder.getChildFile (fileName).getFullPathName();
            return false;
        }
    }

    return true;
}

juce::Font fontWithCapHeight (const juce::Typeface::Ptr& typeface, float capHeight)
{
    // Measure the capital H of a reference font, then scale: cap height grows linearly with font height.
    constexpr float referenceHeight = 100.0f;
    juce::Font reference (typeface);
    reference.setHeight (referenceHeight);

    const auto referenceCap = textOutline ("H", reference, 0.0f).getBounds().getHeight();

    juce::Font font (typeface);
    // For example, if H measures 70 units tall at height 100, a capHeight of 11 gives a font
    // height of about 15.7.
    font.setHeight (referenceHeight * capHeight / referenceCap);
    return font;
}

void drawSpacedText (juce::Graphics& g, const juce::String& text, const juce::Font& font, float x, float baselineY,
                     float extraKerningEms)
{
    auto outline = textOutline (text, font, extraKerningEms);
    // Shifting by the ink's left edge rather than the text origin puts the first letter's ink
    // exactly at x, whatever its side bearing.
    outline.applyTransform (juce::AffineTransform::translation (x - outline.getBounds().getX(), baselineY));
    g.fillPath (outline);
}

float spacedTextWidth (const juce::String& text, const juce::Font& font, float extraKerningEms)
{
    return textOutline (text, font, extraKerningEms).getBounds().getWidth();
}

} // namespace art
