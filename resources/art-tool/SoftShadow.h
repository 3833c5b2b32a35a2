#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace art
{

/** Signed distance in logical units from a point to a shape's edge: negative inside, positive outside. */
using DistanceToShape = std::function<float (juce::Point<float>)>;

/** The distance function of a rectangle with rounded corners. */
DistanceToShape distanceToRoundedRectangle (juce::Rectangle<float> rectangle, float cornerRadius);

/** The distance function of a circle. */
DistanceToShape distanceToCircle (juce::Point<float> centre, float radius);

/**
    Blends a soft shadow around a shape into the image: full colour at the shape's edge fading to nothing over
    spread logical units; offset moves the shadow (positive y: downwards).
*/
void paintSoftShadow (juce::Image& image, float scale, const DistanceToShape& distance, float spread,
                      juce::Point<float> offset, juce::Colour colour);

/** How much shadow lies at a distance from the edge: 1 at the edge and inside, easing to 0 at spread. */
float shadowFalloff (float distance, float spread);

} // namespace art
