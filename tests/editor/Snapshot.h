#pragma once

#include "Rendering.h"

#include <gtest/gtest.h>

/** Renders component at scale 1 and keeps the picture as <name>.png in the test's build folder, to be looked
    at by a person. */
inline juce::Image snapshotToFile (juce::Component& component, const juce::String& name)
{
    auto image = render (component);
    const juce::File file (juce::String (HALVANE_ARTEFACT_DIR) + "/" + name + ".png");
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    EXPECT_TRUE (stream.openedOk() && png.writeImageToStream (image, stream)) << file.getFullPathName();
    return image;
}

/** True when two colours differ by at most the rounding of premultiplied pixels in each channel. */
inline testing::AssertionResult closeTo (juce::Colour actual, juce::uint32 expected)
{
    const juce::Colour wanted (expected);
    const auto near = [] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= 2; };
    if (near (actual.getAlpha(), wanted.getAlpha()) && near (actual.getRed(), wanted.getRed()) &&
        near (actual.getGreen(), wanted.getGreen()) && near (actual.getBlue(), wanted.getBlue()))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.toDisplayString (true) << " is not " << wanted.toDisplayString (true);
}
