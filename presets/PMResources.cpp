#include "PMResources.h"

#include <PresetManagerResources.h>

namespace
{
juce::Typeface::Ptr makeTypeface (const char* data, int sizeInBytes)
{
    return juce::Typeface::createSystemTypefaceFor (data, (size_t) sizeInBytes);
}

juce::Font fontOf (const juce::Typeface::Ptr& face)
{
    return face != nullptr ? juce::Font (face) : juce::Font();
}
} // namespace

juce::Image loadPresetManagerPicture (const char* identifier)
{
    int sizeInBytes = 0;
    const auto* data = PresetManagerResources::getNamedResource (identifier, sizeInBytes);

    if (data == nullptr)
        return {};

    return juce::ImageCache::getFromMemory (data, sizeInBytes);
}

PMTypefaces::PMTypefaces()
    : regularFace (
          makeTypeface (PresetManagerResources::OverpassRegular_ttf, PresetManagerResources::OverpassRegular_ttfSize))
    , semiBoldFace (
          makeTypeface (PresetManagerResources::OverpassSemiBold_ttf, PresetManagerResources::OverpassSemiBold_ttfSize))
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
