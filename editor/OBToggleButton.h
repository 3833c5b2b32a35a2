#pragma once

#include "ButtonControl.h"

/** A round two-state button: a light disc, with a dark inner disc while on. Message thread only. */
class OBToggleButton : public ButtonControl
{
public:
    /** Told after a click changed a button's state. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** button's value has just been flipped by a click. */
        virtual void toggleStateChanged (OBToggleButton* button) = 0;
    };

    OBToggleButton() = default;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    /** Inner disc, drawn while on. */
    juce::Colour innerColour{ 0xff3b4542 };
    /** Full disc, always drawn. */
    juce::Colour outerColour{ 0xffd1d6bf };
    /** Told after a click changed the state; not owned. */
    Listener* listener = nullptr;
    /** When false a click on a button that is on does nothing (radio behaviour). */
    bool allowsTurnOff = true;
    /** Report clicks through buttonClicked. */
    bool sendsButtonClicked = false;
    /** Report clicks through valueChanged. */
    bool sendsValueChanged = true;

private:
    bool ignoresClicks() const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OBToggleButton)
};
