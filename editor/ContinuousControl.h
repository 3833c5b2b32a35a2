#pragma once

#include "EComponent.h"

/** The handlers that the knob and the three horizontal sliders share: a press brackets a gesture and shows
    the value, the wheel nudges, a double-click resets to the default. The stored value is the control's
    position (0..1); what it reports is getValue(), which a skewed control maps. Message thread only. */
class ContinuousControl : public EComponent
{
public:
    ContinuousControl() = default;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

    /** The stored position, 0..1 (the value before any skew). */
    float getPosition() const noexcept { return value; }

protected:
    /** Moves the position by a horizontal drag: one width sweeps the range; Alt drags 20 times finer and
        keeps tracking anywhere, otherwise the pointer must stay within 40 px of the sides. */
    void dragHorizontally (const juce::MouseEvent& event);
    /** Sets the position (clamped to 0..1), reports the mapped value and repaints. */
    void movePositionTo (float newPosition);

    /** Pointer at the press or the last accepted drag event, in whole pixels. */
    juce::Point<int> lastMousePosition;
};
