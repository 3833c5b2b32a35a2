#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Builds mouse events for a component without a window, so handlers can be called directly. */
inline juce::MouseEvent mouseEventAt (juce::Component& component, float x, float y, juce::ModifierKeys mods = {},
                                      int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> position (x, y);
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now, clicks,
                             false);
}

/** The modifiers of a drag with the left button, with or without Alt. */
inline juce::ModifierKeys dragModifiers (bool alt)
{
    return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | (alt ? juce::ModifierKeys::altModifier : 0));
}

/** A wheel turn of deltaY notches. */
inline juce::MouseWheelDetails wheelBy (float deltaY)
{
    juce::MouseWheelDetails wheel{};
    wheel.deltaY = deltaY;
    return wheel;
}

/** A left click at (x, y): press then release. */
inline void clickAt (juce::Component& component, float x, float y)
{
    component.mouseDown (mouseEventAt (component, x, y, dragModifiers (false)));
    component.mouseUp (mouseEventAt (component, x, y));
}
