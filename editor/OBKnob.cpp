/*
 * Draws a round knob and turns vertical drags into new positions for movePositionTo, with upward
 * drags asking for higher values and Alt giving fine steps. resized caches the two end marks from
 * startAngle and endAngle, while paint draws the face, outline, pointer and those marks. Because
 * the marks are cached, angles changed after layout reach the marks only at the next resize.
 */
#include "OBKnob.h"

#include <cmath>

namespace
{
// Pixels of vertical drag per unit of height: a drag of height / 0.45 sweeps the whole range.
constexpr float dragSpeed = 0.45f;
constexpr float fineDragFactor = 0.05f;
constexpr float lineThickness = 1.5f;
} // namespace

void OBKnob::mouseDrag (const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;

    // Example: with a height of 40, dragging 10 pixels down gives 4.5 here and lowers the
    // requested value by 4.5 / 40 = 0.1125; with Alt held it lowers it by 0.005625.
    auto delta = (float) (event.y - lastMousePosition.y) * dragSpeed;

    if (event.mods.isAltDown())
        delta *= fineDragFactor;

    lastMousePosition = { event.x, event.y };
    movePositionTo (value - delta / (float) getHeight());
}

juce::Point<float> OBKnob::pointOnAngle (float angle, float radius) const
{
    const auto centreX = (float) (getWidth() / 2);
    const auto centreY = (float) (getHeight() / 2);
    return { centreX + std::cos (angle) * radius, centreY + std::sin (angle) * radius };
}

void OBKnob::resized()
{
    // The marks start at the rim and point towards the corners of the bounds.
    const auto centreX = getWidth() / 2;
    const auto centreY = getHeight() / 2;
    const auto rim = (float) centreX;
    const auto corner = (float) (int) std::hypot (centreX, centreY);

    startTick = { pointOnAngle (startAngle, rim), pointOnAngle (startAngle, corner) };
    endTick = { pointOnAngle (endAngle, rim), pointOnAngle (endAngle, corner) };
}

void OBKnob::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    g.setColour (backgroundColour);
    g.fillEllipse (0.0f, 0.0f, width, height);

    g.setColour (foregroundColour);
    g.drawEllipse (lineThickness / 2.0f, lineThickness / 2.0f, width - lineThickness, height - lineThickness,
                   lineThickness);

    // A value of 0.5 gives 3π/4 + 3π/4 = 3π/2, so the pointer stands straight up.
    const auto angle = startAngle + (endAngle - startAngle) * value;
    const auto radius = (float) (getWidth() / 2);
    g.drawLine ({ pointOnAngle (angle, radius / 2.0f), pointOnAngle (angle, radius) }, lineThickness);
    g.drawLine (startTick, lineThickness);
    g.drawLine (endTick, lineThickness);
}
