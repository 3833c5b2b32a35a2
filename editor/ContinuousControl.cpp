/*
 * Mouse handling turns presses, wheel steps, drags and double-clicks into position changes and
 * reports each change to the callback. Every change goes through movePositionTo, which clamps,
 * reports the mapped value and repaints. A press opens a gesture that only the release closes, so
 * presses and releases must arrive in pairs.
 */
#include "ContinuousControl.h"

namespace
{
// One wheel notch moves a fifth of the range; Alt divides that by ten.
constexpr double wheelStep = 0.2;
constexpr double fineWheelStep = 0.02;
// Alt drags move the position twenty times finer.
constexpr float fineDragFactor = 0.05f;
// A plain horizontal drag stops tracking when the pointer is this far beyond either side.
constexpr int dragMarginPixels = 40;
} // namespace

void ContinuousControl::mouseEnter (const juce::MouseEvent&)
{
    if (callback != nullptr)
        callback->mouseEnteredControl (this, parameterIndex);

    repaintAll();
}

void ContinuousControl::mouseExit (const juce::MouseEvent&)
{
    if (callback != nullptr)
        callback->mouseExitedControl (this, parameterIndex);

    repaintAll();
}

void ContinuousControl::mouseDown (const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;

    lastMousePosition = event.getPosition();

    if (callback != nullptr)
    {
        callback->beginGesture (this, parameterIndex);
        callback->showValue (this, parameterIndex);
    }
}

void ContinuousControl::mouseUp (const juce::MouseEvent&)
{
    if (!isEnabled() || callback == nullptr)
        return;

    callback->hideValue (this, parameterIndex);
    callback->endGesture (this, parameterIndex);
}

void ContinuousControl::mouseDoubleClick (const juce::MouseEvent&)
{
    if (!isEnabled() || callback == nullptr)
        return;

    // The reset is wrapped in its own gesture so the host sees a single complete edit, even with
    // no press open.
    const auto defaultValue = callback->getParameterDefault (parameterIndex);
    setValue (defaultValue);
    callback->beginGesture (this, parameterIndex);
    callback->valueChanged (this, parameterIndex, defaultValue);
    callback->endGesture (this, parameterIndex);
    repaintAll();
}

void ContinuousControl::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (!isEnabled())
        return;

    // Example: a deltaY of 0.5 moves the position by 0.1, or by 0.01 with Alt held.
    const auto step = wheel.deltaY * (event.mods.isAltDown() ? fineWheelStep : wheelStep);
    movePositionTo ((float) (value + step));
}

void ContinuousControl::dragHorizontally (const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;

    auto delta = (float) (event.x - lastMousePosition.x);

    if (event.mods.isAltDown())
        delta *= fineDragFactor;
    else if (event.x < -dragMarginPixels || event.x >= getWidth() + dragMarginPixels || getHeight() <= 1)
        return;

    lastMousePosition = { event.x, event.y };
    // A 10 px move on a 200 px control adds 0.05, or 0.0025 with Alt.
    movePositionTo (value + delta / (float) getWidth());
}

void ContinuousControl::movePositionTo (float newPosition)
{
    value = juce::jlimit (0.0f, 1.0f, newPosition);

    if (callback != nullptr)
        callback->valueChanged (this, parameterIndex, getValue());

    repaintAll();
}
