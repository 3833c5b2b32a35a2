// Measures how much each change of a setting during playback adds above the sound of the settings it goes between
// (ChangeMeasurement: a click or a zip), through the plug-in's processor, and prints the figures as a Markdown table:
// every parameter from one end of its range to the other both ways, every change of an EQ type or the reverb type,
// and factory presets loaded during playback.
//
// Usage: halvane_measure_clicks [folder that holds "Factory Presets"; by default the build's own]

#include "ChangeMeasurement.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <thread>

namespace
{
using ChangeMeasurement::NamedChange;
using RoomAcoustics::Stereo;

/** Runs job (0..count - 1) on every core; each render has its own processor, so they share nothing. */
void runEverywhere (std::size_t count, const std::function<void (std::size_t)>& job)
{
    std::atomic<std::size_t> next{ 0 };
    std::vector<std::thread> threads (std::max (1u, std::thread::hardware_concurrency()));
    for (auto& thread : threads)
        thread = std::thread (
            [&]
            {
                for (auto i = next++; i < count; i = next++)
                    job (i);
            });
    for (auto& thread : threads)
        thread.join();
}

std::string decibels (double value)
{
    char text[32];
    std::snprintf (text, sizeof text, "%+.1f", value);
    return text;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc > 2)
    {
        std::cerr << "usage: " << argv[0] << " [folder that holds \"Factory Presets\"]\n";
        return 2;
    }
    const juce::ScopedJuceInitialiser_GUI juceRunning;
    const auto root = argc == 2 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])
                                : juce::File (HALVANE_FACTORY_PRESETS_DIR).getParentDirectory();
    auto changes = ChangeMeasurement::parameterJumps();
    const auto presets = ChangeMeasurement::presetChanges (root);
    if (presets.empty())
    {
        std::cerr << root.getFullPathName() << " lacks the factory presets the preset loads go between\n";
        return 1;
    }
    changes.insert (changes.end(), presets.begin(), presets.end());

    // Many changes share a setting they start or end on: each setting held throughout is rendered once.
    std::map<StateChunk::Values, std::size_t> heldIndex;
    std::vector<StateChunk::Values> heldValues;
    for (const auto& named : changes)
        for (const auto* values : { &named.change.from, &named.change.to })
            if (heldIndex.emplace (*values, heldValues.size()).second)
                heldValues.push_back (*values);

    const auto started = std::chrono::steady_clock::now();
    std::vector<Stereo> held (heldValues.size()), changed (changes.size());
    runEverywhere (held.size() + changed.size(),
                   [&] (std::size_t job)
                   {
                       if (job < held.size())
                           held[job] = ChangeMeasurement::renderHeld (heldValues[job]);
                       else
                           changed[job - held.size()] =
                               ChangeMeasurement::renderChange (changes[job - held.size()].change);
                   });

    std::cout << "| change | 10 ms | 100 ms |\n|---|---:|---:|\n";
    for (std::size_t i = 0; i < changes.size(); ++i)
    {
        const auto& change = changes[i].change;
        const auto figures =
            ChangeMeasurement::compare (changed[i], held[heldIndex.at (change.from)], held[heldIndex.at (change.to)]);
        std::cout << "| " << changes[i].name << " | " << decibels (figures.shortWindowDb) << " | "
                  << decibels (figures.longWindowDb) << " |\n";
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
    std::cerr << held.size() + changed.size() << " renders in " << seconds.count() << " s\n";
    return 0;
}
