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

// The typefaces are made once and kept until JUCE shuts down (with the last plug-in instance). Fresh typeface
// objects for every browser would each be new to JUCE's glyph cache, which then grows with every editor opened.
class SharedPresetManagerFaces : private juce::DeletedAtShutdown
{
public:
    ~SharedPresetManagerFaces() override { clearSingletonInstance(); }

    const juce::Typeface::Ptr regular =
        makeTypeface (PresetManagerResources::OverpassRegular_ttf, PresetManagerResources::OverpassRegular_ttfSize);
    const juce::Typeface::Ptr semiBold =
        makeTypeface (PresetManagerResources::OverpassSemiBold_ttf, PresetManagerResources::OverpassSemiBold_ttfSize);

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (SharedPresetManagerFaces)
};

JUCE_IMPLEMENT_SINGLETON (SharedPresetManagerFaces)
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
    : regularFace (SharedPresetManagerFaces::getInstance()->regular)
    , semiBoldFace (SharedPresetManagerFaces::getInstance()->semiBold)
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
