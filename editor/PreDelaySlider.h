#pragma once

#include "ContinuousControl.h"

/** The Pre-Delay control: a small triangle moved sideways under a half-circle outline. Message thread only. */
class PreDelaySlider : public ContinuousControl
{
public:
    PreDelaySlider() = default;

    void mouseDrag (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    /** Outline and triangle. */
    juce::Colour colour{ 0xff2f2f2f };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreDelaySlider)
};
