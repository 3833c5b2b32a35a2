#pragma once

#include "ButtonControl.h"

#include <array>

/** The three-way reverb-type selector: three nested half-rings around the middle of the bottom edge,
    outermost for the value 0, middle 0.5, innermost 1. Only the selected ring is drawn; the background
    picture carries the outlines of the others. Message thread only. */
class OBReverbTypeButton : public ButtonControl
{
public:
    OBReverbTypeButton() = default;

    /** Ring (0 outermost .. 2 innermost) that a value selects; the type the audio plays, which truncates
        twice the value. */
    static int ringForValue (float normalisedValue) noexcept;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Number of choices and rings. */
    static constexpr int numRings = 3;

    /** Radial thickness of each ring in pixels, outermost first. */
    std::array<float, numRings> ringThickness{ 40.0f, 38.0f, 29.0f };
    /** Stroke width of the selected ring's outline. */
    float outlineThickness = 1.0f;
    /** Fill of the selected ring. */
    juce::Colour fillColour{ 0xffffffff };
    /** Outline of the selected ring. */
    juce::Colour outlineColour{ 0xff000000 };

private:
    juce::Path makeRing (float outerDiameter, float thickness) const;

    std::array<juce::Path, numRings> ringPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OBReverbTypeButton)
};
