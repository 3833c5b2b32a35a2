#pragma once

#include "EComponent.h"

/** A small check box with a label above it; every release flips it and reports a click. It does not stand
    for a parameter. Message thread only. */
class OBCheckmarkButton : public EComponent
{
public:
    OBCheckmarkButton() = default;

    /** Label font; takes effect at the next paint. */
    void setFont (const juce::Font& newFont);
    /** Label text; takes effect at the next paint. */
    void setText (const juce::String& newText);

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    /** Outline of the box. */
    juce::Colour boxColour{ juce::Colours::transparentBlack };
    /** The cross inside the box. */
    juce::Colour crossColour{ juce::Colours::transparentBlack };
    /** The label. */
    juce::Colour textColour{ juce::Colours::transparentBlack };
    /** The check state. */
    bool isChecked = true;

    /** Side of the square box in pixels. */
    static constexpr int boxSizePixels = 15;

private:
    juce::String text;
    juce::Font font;
    float pressAlpha = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OBCheckmarkButton)
};
