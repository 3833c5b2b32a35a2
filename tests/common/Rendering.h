#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

/** Paints a component (and its children) into a fresh image at scale 1. */
inline juce::Image render (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

/** The pixel at (x, y) as an opaque-or-not ARGB word, for readable failure output. */
inline juce::uint32 argbAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getARGB();
}

/** True when every channel of the pixel at (x, y) lies within tolerance of expected's: probes on anti-aliased
    edges still tell the light colour from the dark one. */
inline bool isNear (const juce::Image& image, int x, int y, juce::uint32 expected, int tolerance = 24)
{
    const auto pixel = image.getPixelAt (x, y);
    const juce::Colour wanted (expected);
    return std::abs (pixel.getAlpha() - wanted.getAlpha()) <= tolerance &&
           std::abs (pixel.getRed() - wanted.getRed()) <= tolerance &&
           std::abs (pixel.getGreen() - wanted.getGreen()) <= tolerance &&
           std::abs (pixel.getBlue() - wanted.getBlue()) <= tolerance;
}
