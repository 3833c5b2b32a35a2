/*
 * Draws ledCount segments from left to right, the first floor(ledCount × level) in unlitColour and
 * the rest in litColour. setLevel plans a glide, and each paint advances it by one step.
 */
#include "OBLEDReductionMeter.h"

void OBLEDReductionMeter::setLevel (float level)
{
    level = juce::jlimit (0.0f, 1.0f, level);

    if (level == targetLevel)
        return;

    targetLevel = level;
    // At least one step, so a rampSteps of zero or less still reaches the target and never divides
    // by zero.
    stepsLeft = juce::jmax (1, rampSteps);
    stepSize = (level - displayedLevel) / (float) stepsLeft;
}

void OBLEDReductionMeter::paint (juce::Graphics& g)
{
    // Each paint advances the glide by one step.
    auto drawnLevel = targetLevel;

    if (stepsLeft > 0)
    {
        displayedLevel += stepSize;
        --stepsLeft;
        drawnLevel = displayedLevel;
    }

    const auto unlitCount = (uint32_t) ((float) ledCount * drawnLevel);
    auto x = 0.0f;

    for (uint32_t led = 0; led < ledCount; ++led)
    {
        g.setColour (led < unlitCount ? unlitColour : litColour);
        g.fillRect (x, 0.0f, ledWidth, ledHeight);
        x += ledWidth + gap;
    }
}

void OBLEDReductionMeter::resized()
{
    ledHeight = (float) getHeight();
    ledWidth = ledCount > 0 ? ((float) getWidth() - (float) (ledCount - 1) * gap) / (float) ledCount : 0.0f;
}
