/*
 * Pointer and gesture reports reach the callback only while the button is bound, so an unbound
 * button stays silent; setAndReport stores and repaints first and then reports whenever a callback
 * is set, bound or not.
 */
#include "ButtonControl.h"

void ButtonControl::mouseEnter (const juce::MouseEvent&)
{
    if (isBound())
        callback->mouseEnteredControl (this, parameterIndex);
}

void ButtonControl::mouseExit (const juce::MouseEvent&)
{
    if (isBound())
        callback->mouseExitedControl (this, parameterIndex);
}

void ButtonControl::beginGestureIfBound()
{
    if (isBound())
        callback->beginGesture (this, parameterIndex);
}

void ButtonControl::endGestureIfBound()
{
    if (isBound())
        callback->endGesture (this, parameterIndex);
}

void ButtonControl::setAndReport (float newValue)
{
    setValue (newValue, true);

    if (callback != nullptr)
        callback->valueChanged (this, parameterIndex, newValue);
}

bool ButtonControl::isInside (const juce::MouseEvent& event) const
{
    // The right and bottom edges are excluded: at a width of 100, x from 0 to 99 counts as inside.
    return event.x >= 0 && event.x < getWidth() && event.y >= 0 && event.y < getHeight();
}
