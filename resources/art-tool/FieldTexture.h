#pragma once

#include <juce_graphics/juce_graphics.h>

namespace art
{

/** How strongly the surface of an area is varied; depths are fractions of the brightness (0.02 = 2 %). */
struct TextureSettings
{
    juce::uint32 seed = 1;
    float mottleDepth = 0.0f;
    float mottleCellSize = 32.0f;
    float grainDepth = 0.0f;
};

/**
    Varies the brightness of the opaque pixels in a logical area: a soft mottle laid out in logical units (so the 1x
    and 2x pictures match) plus a per-pixel grain. The same seed always gives the same surface.
*/
void applyTexture (juce::Image& image, juce::Rectangle<float> logicalArea, float scale,
                   const TextureSettings& settings);

/** A deterministic pseudo-random value in -1..1 for an integer grid point and a seed. */
float hashedNoise (int x, int y, juce::uint32 seed);

} // namespace art
