#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The small value pop-up shown over a control while it is pressed or turned. It fades in and out, one
    step per owner's timer tick, and never takes the mouse. Message thread only. */
class OBChangeView : public juce::Component
{
public:
    OBChangeView();

    /** Sets the text to draw and repaints; the value and the second text are kept but not drawn. */
    void setText (float newValue, const juce::String& newText, const juce::String& newSecondText);
    /** One fade step towards visible while shown, towards transparent otherwise. */
    void updateFade();

    /** The text drawn. */
    const juce::String& getText() const noexcept { return text; }
    /** Current opacity, 0..1. */
    float getOpacity() const noexcept { return opacity; }

    void paint (juce::Graphics& g) override;

    /** The owner's wish to see the pop-up; the fade follows it. */
    bool shown = false;
    /** Opacity change per fade step. */
    float fadeStep = 0.08f;
    /** Fill. */
    juce::Colour backgroundColour{ 0xff000000 };
    /** Frame and text. */
    juce::Colour textColour{ 0xffffffff };

private:
    float displayedValue = 0.0f;
    juce::String text;
    juce::String secondText;
    float opacity = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OBChangeView)
};
