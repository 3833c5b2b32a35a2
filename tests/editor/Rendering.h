#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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
