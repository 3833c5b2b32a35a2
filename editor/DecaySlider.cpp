/*
 * The Decay slider binds to its parameter, moves through the shared horizontal drag, and paints
 * three guide lines with a triangle whose position follows the stored value.
 */
#include "DecaySlider.h"

#include "ParameterTable.h"

namespace
{
constexpr float triangleHalfWidth = 12.0f;
constexpr float triangleMargin = 2.0f;
constexpr float guideThickness = 1.5f;
} // namespace

void DecaySlider::bind (OBUICallback* owner)
{
    setParameterIndex (ParameterIndex::decay);
    setCallback (owner);
}

void DecaySlider::mouseDrag (const juce::MouseEvent& event)
{
    dragHorizontally (event);
}

void DecaySlider::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    g.setColour (backgroundColour);

    for (const auto fraction : { 0.25f, 0.5f, 0.75f })
    {
        juce::Path guide;
        guide.startNewSubPath (sideInsetPixels, height * fraction);
        guide.lineTo (width - sideInsetPixels, height * fraction);
        g.strokePath (guide, juce::PathStrokeType (guideThickness));
    }

    // The position maps onto the width minus both insets. At a width of 230, a value of 0.5 puts
    // the apex at x = 115.
    const auto x = (width - 2.0f * sideInsetPixels) * value + sideInsetPixels;
    juce::Path triangle;
    // The apex sits at the top margin and the base at the bottom one, 24 px wide around x.
    triangle.addTriangle (x - triangleHalfWidth, height - triangleMargin, x, triangleMargin, x + triangleHalfWidth,
                          height - triangleMargin);
    g.fillPath (triangle);
    g.setColour (foregroundColour);
    g.strokePath (triangle, juce::PathStrokeType (1.0f));
}
