#include "EmbeddedPicture.h"

#include "EmbeddedResources.h"

namespace
{
// Double-resolution pictures have exactly twice the width and height of their normal ones.
constexpr float doubleResolution = 2.0f;
} // namespace

juce::Rectangle<int> EmbeddedPicture::getLogicalBounds() const
{
    return { (int) ((float) image.getWidth() / pixelsPerPoint), (int) ((float) image.getHeight() / pixelsPerPoint) };
}

EmbeddedPicture loadEmbeddedPicture (const juce::String& name, double displayScale)
{
    // loadEmbeddedImage takes the double-resolution picture at any scale above 1, fractional ones included,
    // so its density is 2 there, whatever the scale itself.
    return { loadEmbeddedImage (name, displayScale), displayScale > 1.0 ? doubleResolution : 1.0f };
}
