#include "EditorTypefaces.h"

#include "EmbeddedResources.h"

namespace
{
juce::Typeface::Ptr loadTypeface (const char* identifier)
{
    int sizeInBytes = 0;
    const auto* data = findEmbeddedResource (identifier, sizeInBytes);

    if (data == nullptr)
        return nullptr;

    return juce::Typeface::createSystemTypefaceFor (data, (size_t) sizeInBytes);
}

juce::Font fontOf (const juce::Typeface::Ptr& face)
{
    return face != nullptr ? juce::Font (face) : juce::Font();
}
} // namespace

EditorTypefaces::EditorTypefaces()
    : mediumFace (loadTypeface ("FuturaMedium_ttf"))
    , condensedFace (loadTypeface ("FuturaCondensedMedium_ttf"))
{
}

juce::Font EditorTypefaces::medium() const
{
    return fontOf (mediumFace);
}

juce::Font EditorTypefaces::condensed() const
{
    return fontOf (condensedFace);
}
