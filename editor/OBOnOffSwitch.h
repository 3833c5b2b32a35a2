#pragma once

#include "ButtonControl.h"

/** A pill-shaped on/off switch showing "ON" or "OFF": a click flips it, a drag past half its width flips it
    on the way. Message thread only. */
class OBOnOffSwitch : public ButtonControl
{
public:
    OBOnOffSwitch() = default;

    /** Font of the "ON"/"OFF" text. */
    void setFont (const juce::Font& newFont);

    /** True when a value counts as on: at or above one half when onAtHalf is set, otherwise above it. */
    bool isOn (float candidate) const noexcept;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    /** Background while on; thumb and text while off. */
    juce::Colour firstColour{ 0xff3b4542 };
    /** Background while off; thumb and text while on. */
    juce::Colour secondColour{ 0xffd1d6bf };
    /** Whether exactly one half counts as on; set it the way the audio reads the parameter, so the switch
        never shows a state that does not play. */
    bool onAtHalf = true;

private:
    juce::Point<int> mouseDownPosition;
    juce::Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OBOnOffSwitch)
};
