#pragma once

#include "FrequencyAxis.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The EQ display's grid: vertical lines at 50 Hz to 10 kHz with their labels, horizontal rows at -12 to 12 dB
    with theirs in the right margin, and a lighter 0 dB line. Message thread only. */
class OBFrequencyViewBackground : public juce::Component
{
public:
    /** A grid over minFrequency..maxFrequency (Hz, logarithmic) and minGainDb..maxGainDb. */
    OBFrequencyViewBackground (double minFrequency, double maxFrequency, double minGainDb, double maxGainDb);

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** x (pixels) of a frequency's grid line before the left margin is added. */
    double frequencyToX (double fHz) const;
    /** y (pixels) of a gain row: positive values lie below the 0 dB line (see gainRowValues). */
    double rowToY (double rowValue) const;

    /** Space left of the plot, pixels. */
    float leftMargin = 20.0f;
    /** Space right of the plot, where the gain labels sit, pixels. */
    float rightMargin = 20.0f;
    /** Width of a gain label's box, pixels. */
    int labelWidth = 20;

    /** The frequencies of the table, Hz; the first and last get no line. */
    static constexpr std::array<double, 10> gridFrequencies{ 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000 };
    /** Their labels. */
    static const std::array<const char*, 10> frequencyLabels;
    /** Gain row values, counting downwards from the centre: the row of 12 lies 12 dB below the 0 dB line. */
    static constexpr std::array<double, 5> gainRowValues{ 12, 6, 0, -6, -12 };
    /** Their labels, of the opposite sign: the gain each row stands for. */
    static const std::array<const char*, 5> gainLabels;

private:
    float plotWidth = 0.0f;
    FrequencyAxis axis;
    double minGainDb, maxGainDb;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OBFrequencyViewBackground)
};
