/*
 * Finds embedded picture data by identifier and decodes it through JUCE's image cache. Building a
 * PMTypefaces makes both typefaces from embedded font data once, and each accessor wraps its
 * typeface in a font.
 */
#include "PMResources.h"

#include <PresetManagerResources.h>
#include <SharedTypefaces.h>

juce::Image loadPresetManagerPicture (const char* identifier)
{
    int sizeInBytes = 0;
    const auto* data = PresetManagerResources::getNamedResource (identifier, sizeInBytes);

    // An unknown identifier gives a null image, which callers test with isValid or isNull.
    if (data == nullptr)
        return {};

    return juce::ImageCache::getFromMemory (data, sizeInBytes);
}

PMTypefaces::PMTypefaces()
    : regularFace (
          sharedTypeface (PresetManagerResources::OverpassRegular_ttf, PresetManagerResources::OverpassRegular_ttfSize))
    , semiBoldFace (sharedTypeface (PresetManagerResources::OverpassSemiBold_ttf,
                                    PresetManagerResources::OverpassSemiBold_ttfSize))
{
}

juce::Font PMTypefaces::regular() const
{
    return fontOf (regularFace);
}

juce::Font PMTypefaces::semiBold() const
{
    return fontOf (semiBoldFace);
}
