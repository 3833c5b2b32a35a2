/*
 * Draws a disc, with an inner disc while on, and toggles on a release inside. It reports through
 * valueChanged and/or buttonClicked as its flags choose, then tells the listener. With
 * allowsTurnOff false, a button that is on ignores presses and releases alike, so it can only be
 * turned off from outside.
 */
#include "OBToggleButton.h"

namespace
{
constexpr float ringThickness = 1.5f;
}

bool OBToggleButton::ignoresClicks() const noexcept
{
    return value > 0.5f && !allowsTurnOff;
}

void OBToggleButton::mouseDown (const juce::MouseEvent&)
{
    if (!isEnabled() || ignoresClicks())
        return;

    beginGestureIfBound();
    repaintAll();
}

void OBToggleButton::mouseUp (const juce::MouseEvent& event)
{
    if (!isEnabled() || ignoresClicks())
        return;

    if (isInside (event))
    {
        const auto newValue = value > 0.5f ? 0.0f : 1.0f;
        setValue (newValue, true);

        if (callback != nullptr)
        {
            if (sendsValueChanged)
                callback->valueChanged (this, parameterIndex, newValue);
            if (sendsButtonClicked)
                callback->buttonClicked (this);
        }

        // The listener hears last, after the callback has already seen this button's new value.
        if (listener != nullptr)
            listener->toggleStateChanged (this);
    }

    endGestureIfBound();
}

void OBToggleButton::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    g.setColour (outerColour);
    g.fillEllipse (0.0f, 0.0f, width, height);

    if (value > 0.5f)
    {
        g.setColour (innerColour);
        g.fillEllipse (ringThickness, ringThickness, juce::jmax (0.0f, width - 2.0f * ringThickness),
                       juce::jmax (0.0f, height - 2.0f * ringThickness));
    }
}
