// Measures every factory preset through the plug-in's processor at 48 kHz and prints the figures as Markdown tables
// (scripts/measure-presets puts them into the README).
//
// Usage: halvane_measure_presets <factory root: the folder that holds "Factory Presets">

#include "PresetLibrary.h"
#include "PresetMeasurement.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

namespace
{
// Formats value with the given number of decimals. NaN or infinity prints "-", so a decay the
// curve never reaches, or a silent signal's minus-infinity dB, shows as a dash.
std::string fixed (double value, int decimals)
{
    if (!std::isfinite (value))
        return "-";
    char text[32];
    std::snprintf (text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Builds the header and alignment rows of a per-band table: one right-aligned column per octave
// centre, so 500 reads "500 Hz" and 1000 reads "1 kHz".
std::string bandHeader()
{
    std::string header = "| preset |";
    for (const double hz : RoomAcoustics::kOctaveCentresHz)
        header += hz < 1000.0 ? " " + fixed (hz, 0) + " Hz |" : " " + fixed (hz / 1000.0, 0) + " kHz |";
    return header + "\n|---|" +
           []
    {
        std::string cells;
        for (std::size_t i = 0; i < RoomAcoustics::kOctaveCentresHz.size(); ++i)
            cells += "---:|";
        return cells;
    }() + "\n";
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " <folder that holds \"Factory Presets\">\n";
        return 2;
    }
    const juce::ScopedJuceInitialiser_GUI juceRunning;
    const auto root = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    // Checked up front so a wrong path gives a clear message instead of empty tables.
    if (!root.getChildFile ("Factory Presets").isDirectory())
    {
        std::cerr << root.getFullPathName() << " holds no \"Factory Presets\" folder\n";
        return 1;
    }
    const auto noUser = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("halvane-no-user");
    const PresetLibrary library (AppDataFolder ("Halvane", root, noUser));

    std::string summary = "| category | preset | T30 (s) | EDT (s) | dense after (ms) | tail centroid (Hz) | "
                          "HF tilt (dB) | wet (LUFS) | full mix (LUFS) | peak (dBFS) |\n"
                          "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    // The two band tables fill row by row alongside the summary, in the library's category and
    // preset order.
    std::string t30 = bandHeader(), edt = bandHeader();
    for (const auto& category : library.getCategories())
        for (const auto& entry : category.presets)
        {
            const auto state = library.loadPresetData (category.index, entry.presetIndex);
            // An unreadable preset stops the run with status 1 and prints nothing to standard
            // output.
            if (state == nullptr)
            {
                std::cerr << entry.path << " cannot be read\n";
                return 1;
            }
            const auto impulse = PresetMeasurement::measureImpulse (*state);
            const auto burst = PresetMeasurement::measureBurst (*state);
            // Output that is not finite is only reported: the row is still written, and figures
            // that cannot be measured show as "-".
            if (!impulse.finite || !burst.finite)
                std::cerr << entry.path << " renders samples that are not finite\n";

            const std::string name = entry.name.toStdString();
            summary += "| " + category.name.toStdString() + " | " + name + " | " + fixed (impulse.mid.t30, 2) + " | " +
                       fixed (impulse.mid.edt, 2) + " | " + fixed (impulse.echoDensityMs, 0) + " | " +
                       fixed (impulse.tail.centroidHz, 0) + " | " + fixed (impulse.tail.highFrequencyTiltDb, 1) +
                       " | " + fixed (burst.wetLufs, 1) + " | " + fixed (burst.mixLufs, 1) + " | " +
                       fixed (burst.peakDbfs, 1) + " |\n";
            t30 += "| " + name + " |";
            edt += "| " + name + " |";
            // One cell per octave band, in the same order as bandHeader's columns.
            for (const auto& band : impulse.bands)
            {
                t30 += " " + fixed (band.t30, 2) + " |";
                edt += " " + fixed (band.edt, 2) + " |";
            }
            t30 += "\n";
            edt += "\n";
        }

    // The band tables go inside collapsed details blocks after the summary.
    std::cout << summary << "\n<details><summary>T30 per octave band (s)</summary>\n\n"
              << t30 << "\n</details>\n\n<details><summary>EDT per octave band (s)</summary>\n\n"
              << edt << "\n</details>\n";
    return 0;
}
