/*
 * Measures how audible a change of parameters or preset is. A fresh processor gets the same sine
 * block by block, and the change arrives before the block at kChangeSample in one of three ways:
 * host parameter calls, a preset load or a session restore. The high-passed energy after that
 * sample is compared with two renders that hold the old or the new values throughout.
 * parameterJumps and presetChanges build the changes to test. measure runs the three renders and
 * returns ratios in dB over a short and a long window.
 */
#include "ChangeMeasurement.h"

#include "DefaultState.h"
#include "ParameterTable.h"
#include "ParameterText.h"
#include "PresetLibrary.h"
#include "ReverbAudioProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ChangeMeasurement
{
namespace
{
constexpr double kSineHz = 440.0;
constexpr double kSinePeakDbfs = -12.0;
constexpr double kHighPassHz = 4000.0;
// The factory preset the processor starts on, equal to its built-in default.
constexpr const char* kStartUpCategory = "Hall";
constexpr const char* kStartUpPreset = "Medium Hall";
// Whole blocks up to the end of the long window.
constexpr int kRenderLength = (kChangeSample + kLongWindow + kBlockSize - 1) / kBlockSize * kBlockSize;

using RoomAcoustics::Stereo;
using StateChunk::Values;

const std::vector<float>& input()
{
    // Built once and shared by every render, so all renders get the same input.
    static const auto sine = RoomAcoustics::sine (kRenderLength, kSineHz, kSinePeakDbfs, kSampleRate);
    return sine;
}

juce::MemoryBlock stateChunk (const Values& values)
{
    juce::MemoryBlock chunk;
    StateChunk::append (chunk, values, 0, false, std::nullopt);
    return chunk;
}

// Host parameters are set only where the value differs, one call each. The other two paths hand
// the processor a state chunk holding the target values.
void arrive (ReverbAudioProcessor& processor, const Change& change)
{
    switch (change.arrival)
    {
        case Arrival::hostParameters:
            for (int i = 0; i < numParameters; ++i)
                if (change.to[(size_t) i] != change.from[(size_t) i])
                    processor.getParameters()[i]->setValue (change.to[(size_t) i]);
            break;
        case Arrival::presetLoad:
        {
            const auto preset = stateChunk (change.to);
            processor.restoreState (preset.getData(), (int) preset.getSize(), true);
            break;
        }
        case Arrival::sessionRestore:
        {
            const auto session = stateChunk (change.to);
            processor.setStateInformation (session.getData(), (int) session.getSize());
            break;
        }
    }
}

/** A fresh processor started on start (prepared as a host prepares it, so the first block renders those values
    exactly), then the sine through it; change, when given, arrives before the block at kChangeSample. */
Stereo render (const Values& start, const Change* change)
{
    ReverbAudioProcessor processor;
    for (int i = 0; i < numParameters; ++i)
        processor.getParameters()[i]->setValue (start[(size_t) i]);
    processor.setRateAndBufferSizeDetails (kSampleRate, kBlockSize);
    processor.prepareToPlay (kSampleRate, kBlockSize);

    const auto& sine = input();
    juce::AudioBuffer<float> buffer (2, kBlockSize);
    juce::MidiBuffer midi;
    Stereo out{ std::vector<float> (kRenderLength), std::vector<float> (kRenderLength) };
    // The change is checked only at block starts, so kChangeSample must be a multiple of
    // kBlockSize or the change never arrives.
    for (int blockStart = 0; blockStart < kRenderLength; blockStart += kBlockSize)
    {
        if (change != nullptr && blockStart == kChangeSample)
            arrive (processor, *change);
        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, sine.data() + blockStart, kBlockSize);
        processor.processBlock (buffer, midi);
        std::copy_n (buffer.getReadPointer (0), kBlockSize, out.left.begin() + blockStart);
        std::copy_n (buffer.getReadPointer (1), kBlockSize, out.right.begin() + blockStart);
    }
    return out;
}

double ratioDb (int window, const Stereo& changed, const Stereo& heldFrom, const Stereo& heldTo)
{
    const auto energy = [window] (const Stereo& signal)
    { return RoomAcoustics::highPassEnergy (signal, kHighPassHz, kSampleRate, kChangeSample, (std::size_t) window); };
    // The reference is the louder of the two held renders, so a positive result means energy
    // beyond what either steady setting produces. kEnergyFloor keeps the logarithm finite when all
    // three are silent. For example, changed energy twice the reference gives about +3.0 dB.
    const double reference = std::max (energy (heldFrom), energy (heldTo));
    return 10.0 * std::log10 ((energy (changed) + kEnergyFloor) / (reference + kEnergyFloor));
}

/** A jump of one parameter over other values (the default settings unless given); suffix follows the name. */
NamedChange jump (int index, float from, float to, const Values& over = defaultValues(), const char* suffix = "")
{
    NamedChange named;
    named.name = (juce::String (ParameterTable[(size_t) index].name) + " " + parameterValueText (index, from) + " -> " +
                  parameterValueText (index, to) + suffix)
                     .toStdString();
    named.change.from = named.change.to = over;
    named.change.from[(size_t) index] = from;
    named.change.to[(size_t) index] = to;
    return named;
}
} // namespace

Values defaultValues()
{
    // The assert checks at compile time that the default state holds at least one Values array;
    // its leading bytes are copied as the values.
    static_assert (DefaultState::size >= sizeof (Values));
    Values values;
    std::memcpy (values.data(), DefaultState::bytes(), sizeof (values));
    return values;
}

std::vector<NamedChange> parameterJumps()
{
    std::vector<NamedChange> jumps;
    for (const auto& row : ParameterTable)
    {
        // A continuous parameter or a switch goes from end to end; a type goes between every two of its entries,
        // each of which sounds different.
        const int entries = row.kind == ParameterKind::Choice ? row.getNumChoices() : 2;
        for (int from = 0; from < entries; ++from)
            for (int to = 0; to < entries; ++to)
                if (from != to)
                    jumps.push_back (
                        jump (row.index, (float) from / (float) (entries - 1), (float) to / (float) (entries - 1)));
    }

    // The default settings leave ducking off, where the ducker's own settings change nothing that is heard.
    auto ducking = defaultValues();
    ducking[(size_t) ParameterIndex::duckerOnOff] = 1.0f;
    // Each of these three ducker settings jumps 0 -> 1 and 1 -> 0 over the defaults with ducking
    // switched on.
    for (const int index :
         { ParameterIndex::duckerThreshold, ParameterIndex::duckerAttack, ParameterIndex::duckerRelease })
        for (const float from : { 0.0f, 1.0f })
            jumps.push_back (jump (index, from, 1.0f - from, ducking, ", ducking on"));
    return jumps;
}

std::vector<NamedChange> presetChanges (const juce::File& factoryRoot)
{
    // The library's user folder is a fixed path under the temp directory rather than the real user
    // location.
    const auto noUser = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("halvane-no-user");
    const PresetLibrary library (AppDataFolder ("Halvane", factoryRoot, noUser));
    std::vector<std::pair<std::string, Values>> presets;
    std::optional<Values> startUp;
    for (const auto& category : library.getCategories())
        for (const auto& entry : category.presets)
        {
            const auto state = library.loadPresetData (category.index, entry.presetIndex);
            // Any unreadable or too-short preset makes the whole result empty, as does a missing
            // start-up preset or an empty preset list.
            if (state == nullptr || state->getSize() < sizeof (Values))
                return {};
            Values values;
            std::memcpy (values.data(), state->getData(), sizeof (values));
            if (category.name == kStartUpCategory && entry.name == kStartUpPreset)
                startUp = values;
            else
                presets.emplace_back (entry.name.toStdString(), values);
        }
    if (!startUp.has_value() || presets.empty())
        return {};

    const std::string startUpName = kStartUpPreset;
    std::vector<NamedChange> changes;
    // Each other preset gets a load from the start-up preset and a load back to it; a single
    // session restore to the first listed preset is added at the end.
    for (const auto& [name, values] : presets)
    {
        changes.push_back ({ "preset load " + startUpName + " -> " + name, { *startUp, values, Arrival::presetLoad } });
        changes.push_back ({ "preset load " + name + " -> " + startUpName, { values, *startUp, Arrival::presetLoad } });
    }
    changes.push_back ({ "session restore " + startUpName + " -> " + presets.front().first,
                         { *startUp, presets.front().second, Arrival::sessionRestore } });
    return changes;
}

Stereo renderHeld (const Values& values)
{
    return render (values, nullptr);
}

Stereo renderChange (const Change& change)
{
    return render (change.from, &change);
}

Figures compare (const Stereo& changed, const Stereo& heldFrom, const Stereo& heldTo)
{
    return { ratioDb (kShortWindow, changed, heldFrom, heldTo), ratioDb (kLongWindow, changed, heldFrom, heldTo) };
}

Figures measure (const Change& change)
{
    // Each measurement takes three full renders: the changed one and one held at each end.
    return compare (renderChange (change), renderHeld (change.from), renderHeld (change.to));
}
} // namespace ChangeMeasurement
