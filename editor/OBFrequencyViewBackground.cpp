/*
 * Paints the EQ grid from static tables. resized stores the width between the two margins, and
 * frequencyToX places a frequency across that width on the logarithmic axis; paint then adds the
 * left margin. Gain rows take their y from rowToY and carry their labels in the right margin.
 */
#include "OBFrequencyViewBackground.h"

#include "EqResponse.h"

// Paired with gridFrequencies by position; the first and last labels are never drawn.
const std::array<const char*, 10> OBFrequencyViewBackground::frequencyLabels{ "20", "50", "100", "200", "500",
                                                                              "1k", "2k", "5k",  "10k", "20k" };
const std::array<const char*, 5> OBFrequencyViewBackground::gainLabels{ "-12", "-6", "0", "6", "12" };

namespace
{
const juce::Colour zeroLineColour{ 0x4cffffff };
const juce::Colour gridLineColour{ 0x26000000 };
const juce::Colour labelColour{ 0xb2000000 };
constexpr float labelFontHeight = 9.0f;
// Frequency labels sit in a box this wide, centred on their line, just under the 0 dB line.
constexpr int frequencyLabelWidth = 40;
constexpr int labelHeight = 12;
} // namespace

OBFrequencyViewBackground::OBFrequencyViewBackground (double minFrequencyHz, double maxFrequencyHz, double minDb,
                                                      double maxDb)
    : axis (minFrequencyHz, maxFrequencyHz)
    , minGainDb (minDb)
    , maxGainDb (maxDb)
{
}

void OBFrequencyViewBackground::resized()
{
    // Under 40 pixels wide this turns negative; paint then skips the horizontal lines, which need
    // lineEnd to lie past lineStart.
    plotWidth = (float) getWidth() - leftMargin - rightMargin;
}

double OBFrequencyViewBackground::frequencyToX (double fHz) const
{
    return axis.toX (fHz, plotWidth);
}

double OBFrequencyViewBackground::rowToY (double rowValue) const
{
    // Rows count downwards, so the plot's position from the bottom is read from the top here.
    return getHeight() * gainToPlotPosition (rowValue, minGainDb, maxGainDb);
}

void OBFrequencyViewBackground::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = getHeight();
    const auto lineStart = leftMargin, lineEnd = width - rightMargin;

    if (lineEnd > lineStart)
    {
        g.setColour (zeroLineColour);
        // The 0 dB line is drawn at half the height.
        g.drawHorizontalLine ((int) (height * 0.5), lineStart, lineEnd);
    }

    g.setFont (labelFontHeight);

    // The edge frequencies coincide with the plot's ends and get no line.
    for (size_t entry = 1; entry + 1 < gridFrequencies.size(); ++entry)
    {
        // frequencyToX measures from the plot's left edge, so the margin is added here.
        const auto x = frequencyToX (gridFrequencies[entry]) + leftMargin;

        if (height > 0)
        {
            g.setColour (gridLineColour);
            g.fillRect ((int) x, 0, 1, height);
        }

        g.setColour (labelColour);
        // The 40-pixel label box is centred on the grid line and starts 1 pixel under the middle
        // line.
        g.drawFittedText (frequencyLabels[entry], (int) (x - frequencyLabelWidth / 2), (int) (height * 0.5 + 1),
                          frequencyLabelWidth, labelHeight, juce::Justification::centred, 1);
    }

    for (size_t row = 0; row < gainRowValues.size(); ++row)
    {
        const auto y = rowToY (gainRowValues[row]);

        if (lineEnd > lineStart)
        {
            g.setColour (gridLineColour);
            g.drawHorizontalLine ((int) y, lineStart, lineEnd);
        }

        g.setColour (labelColour);
        // Each gain label's box starts where the rows end, inside the right margin, and is centred
        // vertically on its row.
        g.drawFittedText (gainLabels[row], (int) lineEnd, (int) (y - labelHeight / 2), labelWidth, labelHeight,
                          juce::Justification::centred, 1);
    }
}
