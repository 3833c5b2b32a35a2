#include "OBSlider.h"

namespace
{
// The bar never shrinks below this, so a zero value still shows where the bar starts.
constexpr float minimumBarLength = 4.0f;
} // namespace

void OBSlider::mouseDrag (const juce::MouseEvent& event)
{
    dragHorizontally (event);
}

void OBSlider::paint (juce::Graphics& g)
{
    const auto length = ((float) getWidth() - minimumBarLength) * value + minimumBarLength;
    g.setColour (barColour);
    g.fillRect (0.0f, ((float) getHeight() - barThickness) * 0.5f, length, barThickness);
}
