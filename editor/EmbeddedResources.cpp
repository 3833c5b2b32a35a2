/*
 * Finds embedded resources by an identifier hash, loads pictures by name and display scale, and
 * reads the main display's scale. loadEmbeddedImage builds the identifier, findEmbeddedResource
 * hashes it and scans the generated name list, and JUCE's image cache decodes the bytes found.
 */
#include "EmbeddedResources.h"

#include <HalvaneResources.h>

juce::uint32 hashResourceIdentifier (const char* identifier) noexcept
{
    juce::uint32 hash = 0;

    if (identifier == nullptr)
        return hash;

    for (auto* byte = identifier; *byte != 0; ++byte)
        hash = hash * 31u + (juce::uint32) (juce::int8) *byte; // a byte above 127 adds its value minus 256

    return hash;
}

const void* findEmbeddedResource (const char* identifier, int& sizeInBytes)
{
    // Reset first, so every early return reports a size of 0.
    sizeInBytes = 0;

    if (identifier == nullptr || *identifier == 0)
        return nullptr;

    const auto wanted = hashResourceIdentifier (identifier);

    // The scan is linear and the first name with an equal hash wins.
    for (int i = 0; i < HalvaneResources::namedResourceListSize; ++i)
    {
        const auto* name = HalvaneResources::namedResourceList[i];

        if (hashResourceIdentifier (name) == wanted)
            return HalvaneResources::getNamedResource (name, sizeInBytes);
    }

    return nullptr;
}

juce::Image loadEmbeddedImage (const juce::String& name, double scale)
{
    // For example, "knob" at scale 1.5 gives "knob2x_png", while at 1.0 it gives "knob_png".
    const auto identifier = name + (scale > 1.0 ? "2x_png" : "_png");
    int size = 0;
    const auto* data = findEmbeddedResource (identifier.toRawUTF8(), size);
    return juce::ImageCache::getFromMemory (data, size);
}

juce::Image loadEmbeddedImage (const juce::String& name)
{
    return loadEmbeddedImage (name, getMainDisplayScale());
}

float getMainDisplayScale()
{
    // Only the first display flagged as main counts.
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        if (display.isMain)
            return (float) display.scale;

    return 1.0f;
}
