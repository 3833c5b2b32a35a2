#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdlib>
#include <vector>

/** One pixel probe of an editor picture: where to look, the colour expected there and how close it must be. */
struct PixelProbe
{
    int x = 0;                /**< pixels from the picture's left edge */
    int y = 0;                /**< pixels from the picture's top edge */
    juce::Colour colour;      /**< the expected colour; its alpha is not compared (screens are opaque) */
    int toleranceLevels = 0;  /**< largest difference allowed in each of red, green and blue, 0..255 */
    juce::String description; /**< what the probe looks at, for failure messages */
};

/** Reads a probe table: one probe a line, "x y 0xAARRGGBB tolerance description...", blank lines and lines
    starting with '#' ignored. A line that does not parse is returned as an error instead of being skipped. */
inline std::vector<PixelProbe> readPixelProbes (const juce::File& table, juce::StringArray& errors)
{
    std::vector<PixelProbe> probes;
    juce::StringArray lines;
    table.readLines (lines);

    for (int i = 0; i < lines.size(); ++i)
    {
        const auto line = lines[i].trim();
        if (line.isEmpty() || line.startsWithChar ('#'))
            continue;

        auto fields = juce::StringArray::fromTokens (line, " \t", {});
        fields.removeEmptyStrings();
        const auto isNumber = [] (const juce::String& field)
        { return field.containsOnly ("0123456789") && field.isNotEmpty(); };

        if (fields.size() < 4 || !isNumber (fields[0]) || !isNumber (fields[1]) ||
            !fields[2].startsWithIgnoreCase ("0x") || !isNumber (fields[3]))
        {
            errors.add (table.getFileName() + ":" + juce::String (i + 1) + ": cannot read \"" + line + "\"");
            continue;
        }

        PixelProbe probe;
        probe.x = fields[0].getIntValue();
        probe.y = fields[1].getIntValue();
        probe.colour = juce::Colour ((juce::uint32) fields[2].substring (2).getHexValue64());
        probe.toleranceLevels = fields[3].getIntValue();
        fields.removeRange (0, 4);
        probe.description = fields.joinIntoString (" ");
        probes.push_back (probe);
    }

    return probes;
}

/** The probes a picture fails, each described for the test output; empty when every probe holds. */
inline juce::StringArray failedPixelProbes (const juce::Image& picture, const std::vector<PixelProbe>& probes)
{
    juce::StringArray failures;

    for (const auto& probe : probes)
    {
        if (!picture.getBounds().contains (probe.x, probe.y))
        {
            failures.add ("(" + juce::String (probe.x) + ", " + juce::String (probe.y) + ") lies outside the " +
                          juce::String (picture.getWidth()) + " x " + juce::String (picture.getHeight()) +
                          " picture: " + probe.description);
            continue;
        }

        const auto seen = picture.getPixelAt (probe.x, probe.y);
        const auto within = [&probe] (juce::uint8 a, juce::uint8 b)
        { return std::abs ((int) a - (int) b) <= probe.toleranceLevels; };

        if (!within (seen.getRed(), probe.colour.getRed()) || !within (seen.getGreen(), probe.colour.getGreen()) ||
            !within (seen.getBlue(), probe.colour.getBlue()))
        {
            failures.add ("(" + juce::String (probe.x) + ", " + juce::String (probe.y) + ") is 0x" +
                          seen.toDisplayString (false) + ", not 0x" + probe.colour.toDisplayString (false) +
                          " within " + juce::String (probe.toleranceLevels) + ": " + probe.description);
        }
    }

    return failures;
}
