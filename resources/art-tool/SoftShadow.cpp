/*
 * Signed-distance helpers for soft shadows. The distance functions for a rounded rectangle and a
 * circle are returned as closures. shadowFalloff turns a distance into a strength from 0 to 1 with
 * a cubic ease. paintSoftShadow evaluates the distance at every pixel centre, converted to logical
 * units, and blends the faded colour over what is already in the image.
 */
#include "SoftShadow.h"

#include <cmath>

namespace art
{

DistanceToShape distanceToRoundedRectangle (juce::Rectangle<float> rectangle, float cornerRadius)
{
    return [rectangle, cornerRadius] (juce::Point<float> p)
    {
        // The half sizes are shrunk by the radius, the distance to that inner rectangle is
        // measured and the radius is subtracted. For a box 0..52 with radius 5, the point (26, 80)
        // gives dy = 54 − 21 = 33 and a distance of 28; the centre gives −26, its distance to the
        // nearest edge.
        const auto halfWidth = rectangle.getWidth() * 0.5f - cornerRadius;
        const auto halfHeight = rectangle.getHeight() * 0.5f - cornerRadius;
        const auto dx = std::abs (p.x - rectangle.getCentreX()) - halfWidth;
        const auto dy = std::abs (p.y - rectangle.getCentreY()) - halfHeight;
        const auto outside = std::hypot (juce::jmax (dx, 0.0f), juce::jmax (dy, 0.0f));
        // Outside, only the hypot term counts; inside, both components are negative and the term
        // nearest zero gives minus the distance to the closest side.
        return outside + juce::jmin (juce::jmax (dx, dy), 0.0f) - cornerRadius;
    };
}

DistanceToShape distanceToCircle (juce::Point<float> centre, float radius)
{
    return [centre, radius] (juce::Point<float> p) { return p.getDistanceFrom (centre) - radius; };
}

float shadowFalloff (float distance, float spread)
{
    if (distance <= 0.0f)
        return 1.0f;

    if (distance >= spread)
        return 0.0f;

    // Cubic ease: with spread 22, distance 11 gives t = 0.5 and a strength of 0.125.
    const auto t = 1.0f - distance / spread;
    return t * t * t;
}

void paintSoftShadow (juce::Image& image, float scale, const DistanceToShape& distance, float spread,
                      juce::Point<float> offset, juce::Colour colour)
{
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    for (int py = 0; py < image.getHeight(); ++py)
    {
        for (int px = 0; px < image.getWidth(); ++px)
        {
            // Subtracting offset moves the shadow by +offset, because a pixel at y reads the shape
            // at y − offset.y; positive y therefore moves it down.
            const juce::Point<float> logical{ ((float) px + 0.5f) / scale - offset.x,
                                              ((float) py + 0.5f) / scale - offset.y };
            const auto d = distance (logical);

            // Beyond spread the falloff is zero, so those pixels are skipped without any colour
            // work.
            if (d >= spread)
                continue;

            const auto shade = colour.withMultipliedAlpha (shadowFalloff (d, spread));

            if (shade.getAlpha() == 0)
                continue; // overlaidWith would still round the pixel below
            pixels.setPixelColour (px, py, pixels.getPixelColour (px, py).overlaidWith (shade));
        }
    }
}

} // namespace art
