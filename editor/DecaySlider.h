#pragma once

#include "SkewedControl.h"

/** The Decay control: a triangle moved sideways over three guide lines. Message thread only. */
class DecaySlider : public SkewedControl
{
public:
    DecaySlider() = default;

    /** Binds the slider to the Decay parameter and the owner it reports to. */
    void bind (OBUICallback* owner);

    void mouseDrag (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    /** Outline of the triangle. */
    juce::Colour foregroundColour{ 0xffd1d6bf };
    /** Guide lines and the triangle's fill. */
    juce::Colour backgroundColour{ 0xff2f2f2f };

    /** Distance in pixels from each side to the ends of the handle's travel. */
    static constexpr float sideInsetPixels = 15.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DecaySlider)
};
