#pragma once

#include "EmbeddedPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Paints one embedded picture at its logical size from the top left corner. Message thread only. */
class OBImageView : public juce::Component
{
public:
    OBImageView() = default;

    void paint (juce::Graphics& g) override;

    /** The picture; the owner sets it and repaints when it wants. */
    EmbeddedPicture picture;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OBImageView)
};
