#pragma once

#include <juce_graphics/juce_graphics.h>

/** What the screen shows in an area (screen pixels), read back through GDI the way a screenshot tool does, so
    windows of other modules (a plug-in's editor) are included. An opaque ARGB picture. Message thread. */
juce::Image captureScreenArea (juce::Rectangle<int> area);
