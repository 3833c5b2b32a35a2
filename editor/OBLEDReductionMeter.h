#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/** A row of LED segments showing gain reduction: 1 means none, and segments light from the right end as
    the level falls. A new level is reached over a few repaints. Message thread only. */
class OBLEDReductionMeter : public juce::Component
{
public:
    OBLEDReductionMeter() = default;

    /** Starts a glide to level (clamped to 0..1); nothing when it is already the target. */
    void setLevel (float level);

    /** The level last set. */
    float getTargetLevel() const noexcept { return targetLevel; }
    /** True while repaints are still needed to finish the glide. */
    bool isGliding() const noexcept { return stepsLeft > 0; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Segments at and above the level. */
    juce::Colour litColour{ 0xff000000 };
    /** Segments below the level. */
    juce::Colour unlitColour{ juce::Colours::transparentBlack };
    /** Number of segments; at least 1 before the meter is laid out. */
    uint32_t ledCount = 0;
    /** Space between segments in pixels. */
    float gap = 2.0f;
    /** Repaints per glide. */
    int32_t rampSteps = 4;

private:
    float ledWidth = 0.0f;
    float ledHeight = 0.0f;
    float displayedLevel = 1.0f;
    float targetLevel = 1.0f;
    float stepSize = 0.0f;
    int32_t stepsLeft = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OBLEDReductionMeter)
};
