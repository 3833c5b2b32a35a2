/*
 * Chooses among three nested half-rings by how far a release lands from the ring centre, and draws
 * only the ring that the current value selects. resized builds each ring's path from
 * ringThickness, taking twice its thickness off the diameter for the next ring inward.
 */
#include "OBReverbTypeButton.h"

#include <cmath>

namespace
{
constexpr auto pi = juce::MathConstants<float>::pi;
// Angles of juce::Path arcs run clockwise from 12 o'clock: 9 o'clock, and 3 o'clock one turn on.
constexpr float nineOClock = 1.5f * pi;
constexpr float threeOClock = 2.5f * pi;
} // namespace

int OBReverbTypeButton::ringForValue (float normalisedValue) noexcept
{
    // Truncates value × 2: 0.49 gives 0, 0.5 gives 1 and 1 gives 2.
    return juce::jlimit (0, numRings - 1, (int) (normalisedValue * (float) (numRings - 1)));
}

void OBReverbTypeButton::mouseDown (const juce::MouseEvent&)
{
    if (!isEnabled())
        return;

    beginGestureIfBound();
}

void OBReverbTypeButton::mouseUp (const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;

    // Only the distance from the centre counts, not the side of it.
    const auto centre = (float) getWidth() * 0.5f;
    // Half the width serves as both coordinates of the centre, which is the middle of the bottom
    // edge when the width is twice the height.
    const auto distance = std::hypot (event.position.x - centre, event.position.y - centre);
    auto outer = centre;

    for (int ring = 0; ring < numRings; ++ring)
    {
        // With a width of 360 the bands are 180 to 140, 140 to 102 and 102 to 73 pixels. A release
        // at 150 picks ring 0, while one exactly on a border or inside 73 picks nothing.
        const auto inner = outer - ringThickness[(size_t) ring];

        if (distance < outer && distance > inner)
        {
            setAndReport ((float) ring / (float) (numRings - 1));
            break;
        }

        outer = inner;
    }

    endGestureIfBound();
    repaintAll();
}

void OBReverbTypeButton::paint (juce::Graphics& g)
{
    const auto& ring = ringPaths[(size_t) ringForValue (value)];
    g.setColour (fillColour);
    g.fillPath (ring);
    g.setColour (outlineColour);
    g.strokePath (ring, juce::PathStrokeType (outlineThickness));
}

void OBReverbTypeButton::resized()
{
    auto consumed = 0.0f;

    for (size_t ring = 0; ring < ringPaths.size(); ++ring)
    {
        ringPaths[ring] = makeRing ((float) getWidth() - outlineThickness - consumed, ringThickness[ring]);
        consumed += 2.0f * ringThickness[ring];
    }
}

juce::Path OBReverbTypeButton::makeRing (float outerDiameter, float thickness) const
{
    const auto width = (float) getWidth();
    const auto offset = (width - outerDiameter) * 0.5f;
    const auto centre = offset + outerDiameter * 0.5f;
    const auto outerRadius = outerDiameter * 0.5f;
    const auto innerRadius = (outerDiameter - 2.0f * thickness) * 0.5f;

    juce::Path ring;

    if (outerRadius > 0.0f)
        ring.addCentredArc (centre, centre, outerRadius, outerRadius, 0.0f, nineOClock, threeOClock, true);

    // Joins the outer arc's 3 o'clock end to the start of the inner arc.
    ring.lineTo (offset + outerDiameter - thickness, width * 0.5f);

    if (innerRadius > 0.0f)
        ring.addCentredArc (centre, centre, innerRadius, innerRadius, 0.0f, threeOClock, nineOClock, false);

    ring.closeSubPath();
    return ring;
}
