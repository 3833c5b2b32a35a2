/*
 * Draws the upper half of a circle that fills the width, closed by its diameter, and a triangle on
 * the bottom edge whose tip follows the value.
 */
#include "PreDelaySlider.h"

namespace
{
constexpr float outlineThickness = 2.0f;
constexpr float triangleHalfWidth = 4.5f;
constexpr float triangleHeight = 9.0f;
// The triangle's tip travels between these insets from the sides.
constexpr float tipInset = 5.5f;
} // namespace

void PreDelaySlider::mouseDrag (const juce::MouseEvent& event)
{
    dragHorizontally (event);
}

void PreDelaySlider::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    g.setColour (colour);

    const auto radius = (width - outlineThickness) * 0.5f;

    if (radius > 0.0f)
    {
        // A width of 90 gives radius 44 and centre 45, which keeps the 2-pixel stroke inside the
        // bounds.
        const auto centre = radius + outlineThickness * 0.5f;
        juce::Path halfCircle;
        halfCircle.addCentredArc (centre, centre, radius, radius, 0.0f, -juce::MathConstants<float>::halfPi,
                                  juce::MathConstants<float>::halfPi, true);
        halfCircle.closeSubPath();
        g.strokePath (halfCircle, juce::PathStrokeType (outlineThickness));
    }

    // With a width of 90, the tip sits at 5.5 for value 0 and at 84.5 for value 1.
    const auto x = (width - 2.0f * tipInset) * value + tipInset;
    juce::Path triangle;
    triangle.addTriangle (x - triangleHalfWidth, height, x, height - triangleHeight, x + triangleHalfWidth, height);
    g.fillPath (triangle);
}
