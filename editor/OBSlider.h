#pragma once

#include "ContinuousControl.h"

/** A horizontal bar whose length shows the value, dragged sideways. Message thread only. */
class OBSlider : public ContinuousControl
{
public:
    OBSlider() = default;

    void mouseDrag (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    /** Colour of the bar. */
    juce::Colour barColour{ 0xffd1d6bf };
    /** Height of the bar in pixels, centred vertically. */
    float barThickness = 8.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OBSlider)
};
