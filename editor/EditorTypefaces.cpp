/*
 * Builds the editor's two typefaces once from embedded font data found by identifier, and hands
 * out fonts of them.
 */
#include "EditorTypefaces.h"

#include "EmbeddedResources.h"

#include <SharedTypefaces.h>

namespace
{
juce::Typeface::Ptr embeddedTypeface (const char* identifier)
{
    // On a miss, findEmbeddedResource leaves the size at 0 and returns null.
    int sizeInBytes = 0;
    const auto* data = findEmbeddedResource (identifier, sizeInBytes);
    return sharedTypeface (data, sizeInBytes);
}
} // namespace

EditorTypefaces::EditorTypefaces()
    : mediumFace (embeddedTypeface ("FuturaMedium_ttf"))
    , condensedFace (embeddedTypeface ("FuturaCondensedMedium_ttf"))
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
