#pragma once

#include "SkewedControl.h"

/** Rotary knob turned by vertical drags and the wheel; 270 degrees of travel clockwise through the top.
    Message thread only. */
class OBKnob : public SkewedControl
{
public:
    OBKnob() = default;

    void mouseDrag (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Pointer angle at position 0 in radians (0 points right, clockwise on screen): down-left. */
    float startAngle = 3.0f * juce::MathConstants<float>::pi / 4.0f;
    /** Pointer angle at position 1: down-right. */
    float endAngle = 9.0f * juce::MathConstants<float>::pi / 4.0f;
    /** Outline, pointer and end marks. */
    juce::Colour foregroundColour{ 0xffd1d6bf };
    /** Knob face. */
    juce::Colour backgroundColour{ 0xff2f2f2f };

private:
    juce::Point<float> pointOnAngle (float angle, float radius) const;

    juce::Line<float> startTick;
    juce::Line<float> endTick;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OBKnob)
};
