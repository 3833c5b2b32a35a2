#pragma once

#include "VisualiserAudioProvider.h"
#include "VisualiserSpectrum.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The round stereo dot display: about 30 times a second it takes the newest block of the wet signal and draws
    each sample pair as a dot on axes turned by 45 degrees (sum vertical, difference horizontal), coloured by
    the sample's place in the block and sized and lit by the block's spectrum, which decays while no block
    comes. Message thread only. */
class CQVisualizer : public juce::Component, public juce::Timer
{
public:
    /** Where the blocks come from; the processor's hand-off buffer implements it. */
    using AudioProvider = VisualiserAudioProvider;

    /** Repaint interval of the timer. */
    static constexpr int refreshIntervalMs = 33;
    /** Dots per block: one per sample pair. */
    static constexpr int dotCount = VisualiserSpectrum::blockSize;

    CQVisualizer();
    ~CQVisualizer() override;

    /** The source of blocks; not owned, must outlive the display or be cleared first. Null draws nothing. */
    AudioProvider* audioProvider = nullptr;

    /** One timer step: repaints the whole display (the analysis runs in paint). */
    void timerCallback() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Centre of dot k after the last paint, in half widths and half heights from the middle (y downwards). */
    juce::Point<float> getDotPosition (int k) const noexcept { return dotPositions[(size_t) k]; }
    /** The analysis of the last block. */
    const VisualiserSpectrum& getSpectrum() const noexcept { return spectrum; }

    /** Where a rescaled sample pair is drawn, in half widths: radius capped at 1.2, turned by 45 degrees,
        scaled by 0.8. */
    static juce::Point<float> goniometerPosition (float left, float right);

private:
    void updateSpectrum();

    float* leftBlock = nullptr;
    float* rightBlock = nullptr;
    std::array<juce::Point<float>, dotCount> dotPositions{};
    std::array<std::array<float, 3>, dotCount> dotColours{};
    VisualiserSpectrum spectrum;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CQVisualizer)
};
