#pragma once

#include "EComponent.h"

/** What the toggle, the on/off switch and the reverb-type selector share: pointer and gesture reports go
    out only while the widget is bound to a parameter. Message thread only. */
class ButtonControl : public EComponent
{
public:
    ButtonControl() = default;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;

protected:
    /** Opens a gesture on the bound parameter; nothing while unbound. */
    void beginGestureIfBound();
    /** Closes the gesture on the bound parameter; nothing while unbound. */
    void endGestureIfBound();
    /** Stores and repaints a new value, then reports it when a callback is set. */
    void setAndReport (float newValue);
    /** True when the event lies within the widget's bounds. */
    bool isInside (const juce::MouseEvent& event) const;
};
