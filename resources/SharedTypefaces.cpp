#include "SharedTypefaces.h"

#include <map>

namespace
{
// The typefaces are made once and kept until JUCE shuts down (with the last plug-in instance). Fresh typeface objects
// for every editor or browser would each be new to JUCE's glyph cache, which then grows with every editor opened.
class TypefaceHolder : private juce::DeletedAtShutdown
{
public:
    ~TypefaceHolder() override { clearSingletonInstance(); }

    juce::Typeface::Ptr get (const void* data, int sizeInBytes)
    {
        auto& face = faces[data];
        if (face == nullptr)
            face = juce::Typeface::createSystemTypefaceFor (data, (size_t) sizeInBytes);
        return face;
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (TypefaceHolder)

private:
    std::map<const void*, juce::Typeface::Ptr> faces; // by the address of the compiled-in data
};

JUCE_IMPLEMENT_SINGLETON (TypefaceHolder)
} // namespace

juce::Typeface::Ptr sharedTypeface (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return nullptr;
    return TypefaceHolder::getInstance()->get (data, sizeInBytes);
}

juce::Font fontOf (const juce::Typeface::Ptr& face)
{
    return face != nullptr ? juce::Font (face) : juce::Font();
}
