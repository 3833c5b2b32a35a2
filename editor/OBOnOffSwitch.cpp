/*
 * Draws a pill whose colours swap with the state, with the thumb at the right when on and at the
 * left when off, and the word in the free space. A press opens a gesture if the switch is bound. A
 * drag flips the value the moment the computed position crosses the isOn threshold, and a release
 * inside toggles it through setAndReport before the gesture closes.
 */
#include "OBOnOffSwitch.h"

namespace
{
// Gap in pixels between the thumb and the pill's edge.
constexpr int thumbMargin = 2;
} // namespace

void OBOnOffSwitch::setFont (const juce::Font& newFont)
{
    font = newFont;
}

bool OBOnOffSwitch::isOn (float candidate) const noexcept
{
    return onAtHalf ? candidate >= 0.5f : candidate > 0.5f;
}

void OBOnOffSwitch::mouseDown (const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;

    mouseDownPosition = event.getPosition();
    beginGestureIfBound();
    repaintAll();
}

void OBOnOffSwitch::mouseDrag (const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;

    // The threshold is measured from the press point: half a width of travel flips the switch.
    const auto travelled = (float) (event.x - mouseDownPosition.x) / (float) getWidth() + value;

    if (isOn (value) == isOn (travelled))
        return;

    value = isOn (travelled) ? 1.0f : 0.0f;

    if (callback != nullptr)
        callback->valueChanged (this, parameterIndex, value);

    repaintAll();
}

void OBOnOffSwitch::mouseUp (const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;

    if (isInside (event))
        setAndReport (isOn (value) ? 0.0f : 1.0f);

    endGestureIfBound();
}

void OBOnOffSwitch::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();
    // A height of 14 gives a thumb of 10, which leaves 40 − 10 − 2 = 28 pixels of text width on a
    // switch 40 wide.
    const auto thumbDiameter = height - 2 * thumbMargin;
    const auto textWidth = width - thumbDiameter - thumbMargin;
    const auto on = isOn (value);

    const auto background = on ? firstColour : secondColour;
    const auto foreground = on ? secondColour : firstColour;
    const auto thumbX = on ? width - thumbMargin - thumbDiameter : thumbMargin;
    const auto textX = on ? 0 : thumbDiameter + 1;

    g.setColour (background);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, (float) height * 0.5f);

    g.setColour (foreground);
    g.fillEllipse ((float) thumbX, (float) thumbMargin, (float) thumbDiameter, (float) thumbDiameter);
    g.setFont (font);
    g.drawText (on ? "ON" : "OFF", textX, 0, textWidth, height, juce::Justification::centred, true);
}
