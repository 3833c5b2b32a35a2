/*
 * Generates repeatable noise from integer coordinates and a seed, and uses it to lighten and
 * darken an image region by scaling its colour channels. applyTexture mixes two noise sources:
 * two-octave value noise (mottle), sampled at logical positions so the clouds stay in place at any
 * scale, and per-pixel grain from hashedNoise. Both sources lie in [-1, 1).
 */
#include "FieldTexture.h"

#include <cmath>

namespace art
{
namespace
{
float smoothStep (float t)
{
    // Eases the blend weight so neighbouring cells meet without a visible crease. For example, 0.5
    // stays 0.5 and 0.25 becomes 0.15625.
    return t * t * (3.0f - 2.0f * t);
}

// Value noise: random heights on a grid of cells, blended smoothly in between.
float valueNoise (float x, float y, juce::uint32 seed)
{
    // Uses floor rather than a cast, so negative coordinates pick the cell to their left: -0.5
    // lies in cell -1, not cell 0.
    const auto cellX = (int) std::floor (x);
    const auto cellY = (int) std::floor (y);
    const auto fx = smoothStep (x - (float) cellX);
    const auto fy = smoothStep (y - (float) cellY);

    const auto top = juce::jmap (fx, hashedNoise (cellX, cellY, seed), hashedNoise (cellX + 1, cellY, seed));
    const auto bottom = juce::jmap (fx, hashedNoise (cellX, cellY + 1, seed), hashedNoise (cellX + 1, cellY + 1, seed));
    return juce::jmap (fy, top, bottom);
}

float mottle (float x, float y, const TextureSettings& settings)
{
    // Two octaves: broad clouds and a finer layer at a third of their weight.
    const auto coarse = valueNoise (x / settings.mottleCellSize, y / settings.mottleCellSize, settings.seed);
    // The fine layer samples at three times the frequency and uses a shifted seed, so it does not
    // simply repeat the coarse pattern.
    const auto fine =
        valueNoise (x * 3.0f / settings.mottleCellSize, y * 3.0f / settings.mottleCellSize, settings.seed + 7919u);
    return (coarse * 0.75f + fine * 0.25f);
}
} // namespace

float hashedNoise (int x, int y, juce::uint32 seed)
{
    // splitmix-style integer mixing of the coordinates and the seed
    auto h = (juce::uint64) (juce::uint32) x * 0x9E3779B97F4A7C15ull ^
             (juce::uint64) (juce::uint32) y * 0xC2B2AE3D27D4EB4Full ^ (juce::uint64) seed * 0x165667B19E3779F9ull;
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    // The top 24 bits, 0 to 2^24 - 1, divided by 2^23 give 0 up to just under 2, so the result
    // lies in [-1, 1).
    return (float) (h >> 40) / (float) (1u << 23) - 1.0f;
}

void applyTexture (juce::Image& image, juce::Rectangle<float> logicalArea, float scale, const TextureSettings& settings)
{
    // Scales the area to pixels, rounds it outward and clips it to the image; the bitmap's column
    // and row below are counted from this area's corner.
    const auto pixelArea = (logicalArea * scale).getSmallestIntegerContainer().getIntersection (image.getBounds());
    juce::Image::BitmapData pixels (image, pixelArea.getX(), pixelArea.getY(), pixelArea.getWidth(),
                                    pixelArea.getHeight(), juce::Image::BitmapData::readWrite);

    for (int row = 0; row < pixelArea.getHeight(); ++row)
    {
        for (int column = 0; column < pixelArea.getWidth(); ++column)
        {
            const auto px = pixelArea.getX() + column;
            const auto py = pixelArea.getY() + row;
            // Taking the pixel centre divided by scale makes the 1x and 2x pictures sample the
            // mottle at the same logical points, while the grain below uses raw pixel coordinates.
            const auto logicalX = ((float) px + 0.5f) / scale;
            const auto logicalY = ((float) py + 0.5f) / scale;

            // With a mottleDepth of 0.04 and a grainDepth of 0.02, the factor stays between 0.94
            // and 1.06; the colour's alpha is left unchanged.
            const auto factor = 1.0f + settings.mottleDepth * mottle (logicalX, logicalY, settings) +
                                settings.grainDepth * hashedNoise (px, py, settings.seed + 104729u);

            const auto colour = pixels.getPixelColour (column, row);
            pixels.setPixelColour (
                column, row,
                juce::Colour::fromFloatRGBA (colour.getFloatRed() * factor, colour.getFloatGreen() * factor,
                                             colour.getFloatBlue() * factor, colour.getFloatAlpha()));
        }
    }
}

} // namespace art
