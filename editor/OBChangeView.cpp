/*
 * Implements a fading value pop-up. setText stores the text to draw, updateFade moves the opacity
 * one step per call towards shown or hidden, and paint draws the text centred inside a one-pixel
 * frame.
 */
#include "OBChangeView.h"

namespace
{
constexpr float textHeight = 10.0f;
}

OBChangeView::OBChangeView()
{
    // Clicks pass through to the control below, and the pop-up starts fully transparent so that it
    // fades in.
    setInterceptsMouseClicks (false, false);
    setAlpha (0.0f);
}

void OBChangeView::setText (float newValue, const juce::String& newText, const juce::String& newSecondText)
{
    displayedValue = newValue;
    text = newText;
    secondText = newSecondText;
    repaint();
}

void OBChangeView::updateFade()
{
    // With fadeStep 0.08, twelve steps give 0.96 and the thirteenth clamps at 1.
    opacity = shown ? juce::jmin (1.0f, opacity + fadeStep) : juce::jmax (0.0f, opacity - fadeStep);
    setAlpha (opacity);
}

void OBChangeView::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (textColour);
    g.drawRect (getLocalBounds(), 1);
    g.setFont (textHeight);
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}
