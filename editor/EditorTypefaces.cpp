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

// The typefaces are made once and kept until JUCE shuts down (with the last plug-in instance). Fresh typeface
// objects for every editor would each be new to JUCE's glyph cache, which then grows with every editor opened.
class SharedEditorFaces : private juce::DeletedAtShutdown
{
public:
    ~SharedEditorFaces() override { clearSingletonInstance(); }

    const juce::Typeface::Ptr medium = loadTypeface ("FuturaMedium_ttf");
    const juce::Typeface::Ptr condensed = loadTypeface ("FuturaCondensedMedium_ttf");

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (SharedEditorFaces)
};

JUCE_IMPLEMENT_SINGLETON (SharedEditorFaces)
} // namespace

EditorTypefaces::EditorTypefaces()
    : mediumFace (SharedEditorFaces::getInstance()->medium)
    , condensedFace (SharedEditorFaces::getInstance()->condensed)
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
