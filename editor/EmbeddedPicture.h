#pragma once

#include <juce_graphics/juce_graphics.h>

/** An embedded picture with its pixel density, so that it is drawn at its logical size at any display scale. */
struct EmbeddedPicture
{
    /** The decoded picture; null when there is none of that name. */
    juce::Image image;
    /** Pixels per logical point: 2 for a double-resolution picture, 1 otherwise. */
    float pixelsPerPoint = 1.0f;

    /** Width and height in logical points. */
    juce::Rectangle<int> getLogicalBounds() const;
};

/** The picture called name as loadEmbeddedImage picks it for displayScale (the double-resolution one above 1),
    with that picture's density. Message thread. */
EmbeddedPicture loadEmbeddedPicture (const juce::String& name, double displayScale);
