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
