/*
 * Renders a preset's state chunk through a fresh ReverbAudioProcessor and reduces the output to
 * figures with RoomAcoustics. render restores the state, applies any overrides, prepares at 48 kHz
 * and runs silent blocks so glides settle. It then resets and feeds one input to both channels
 * block by block. measureImpulse and measureBurst each choose the input, the overrides and the
 * length, and realValue reads one parameter straight from the chunk to size the impulse render.
 */
#include "PresetMeasurement.h"

#include "ParameterTable.h"
#include "ReverbAudioProcessor.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace PresetMeasurement
{
namespace
{
constexpr int kBlock = 512;
// Longer than every glide and the pre-delay's crossfade, so the render starts on the preset's own settings.
constexpr int kSettleSamples = 8192;
// Cap on the impulse render, however long a preset's decay.
constexpr double kLongestImpulseSeconds = 40.0;
constexpr double kBurstSeconds = 2.0;
constexpr double kAfterBurstSeconds = 1.0;
constexpr double kBurstRmsDbfs = -20.0;
constexpr double kTailStartSeconds = 0.05;
constexpr double kTailSeconds = 0.5;

using RoomAcoustics::Stereo;

/** A normalised parameter value to set over the preset's. */
struct Override
{
    int index;
    float normalised;
};

// Reads the index-th float of the chunk as that parameter's normalised value, so the chunk must
// open with the normalised values in parameter-index order; memcpy avoids reading a float from an
// address that may not be aligned for one.
float realValue (const juce::MemoryBlock& state, int index)
{
    float normalised = 0.0f;
    std::memcpy (&normalised, static_cast<const char*> (state.getData()) + index * (int) sizeof (float),
                 sizeof normalised);
    return ParameterTable[(size_t) index].denormalise (normalised);
}

/** The processor's output for input (fed to both sides, silence after its end), length samples long. */
Stereo render (const juce::MemoryBlock& state, std::initializer_list<Override> overrides,
               const std::vector<float>& input, std::size_t length)
{
    ReverbAudioProcessor processor;
    processor.restoreState (state.getData(), (int) state.getSize(), true);
    for (const auto& o : overrides)
        processor.getParameters()[o.index]->setValue (o.normalised);
    processor.prepareToPlay (kSampleRate, kBlock);

    juce::AudioBuffer<float> buffer (2, kBlock);
    juce::MidiBuffer midi;
    // 8192 / 512 gives 16 blocks of silence.
    for (int done = 0; done < kSettleSamples; done += kBlock)
    {
        buffer.clear();
        processor.processBlock (buffer, midi);
    }
    // Clears what the settling blocks left in the processor, so the measured render starts from
    // silence.
    processor.reset();

    Stereo out{ std::vector<float> (length), std::vector<float> (length) };
    for (std::size_t start = 0; start < length; start += kBlock)
    {
        // The last block may be short: the burst render's 144000 samples (two seconds of noise and
        // one after) end with a block of 128.
        const auto count = (int) std::min<std::size_t> (kBlock, length - start);
        buffer.setSize (2, count, false, false, true);
        for (int i = 0; i < count; ++i)
        {
            // Input past its end reads as silence; the impulse input is a single sample of 1.
            const float x = start + (std::size_t) i < input.size() ? input[start + (std::size_t) i] : 0.0f;
            buffer.setSample (0, i, x);
            buffer.setSample (1, i, x);
        }
        processor.processBlock (buffer, midi);
        std::copy_n (buffer.getReadPointer (0), count, out.left.begin() + (std::ptrdiff_t) start);
        std::copy_n (buffer.getReadPointer (1), count, out.right.begin() + (std::ptrdiff_t) start);
    }
    return out;
}

std::size_t samples (double seconds)
{
    return (std::size_t) std::lround (seconds * kSampleRate);
}
} // namespace

ImpulseFigures measureImpulse (const juce::MemoryBlock& presetState)
{
    // Pre-delay divided by 1000, plus one and a half times the decay, plus half a second, capped
    // at 40 s: a pre-delay of 20 and a decay of 2 give 0.02 + 3 + 0.5 = 3.52 s.
    const double seconds =
        std::min (kLongestImpulseSeconds, realValue (presetState, ParameterIndex::preDelay) / 1000.0 +
                                              1.5 * realValue (presetState, ParameterIndex::decay) + 0.5);
    const auto response = render (presetState, { { ParameterIndex::dry, 0.0f }, { ParameterIndex::duckerOnOff, 0.0f } },
                                  { 1.0f }, samples (seconds));

    ImpulseFigures figures;
    figures.finite = RoomAcoustics::allFinite (response);
    // Every figure below is taken from the first arrival on, so the pre-delay does not count
    // towards any of them.
    const auto onset = RoomAcoustics::firstArrival (response);
    for (std::size_t b = 0; b < figures.bands.size(); ++b)
        figures.bands[b] = RoomAcoustics::decayTimes (response, onset, kSampleRate, RoomAcoustics::kOctaveCentresHz[b]);
    // bands[2] and bands[3] are the 500 Hz and 1 kHz bands.
    figures.mid = { (figures.bands[2].t30 + figures.bands[3].t30) / 2.0,
                    (figures.bands[2].edt + figures.bands[3].edt) / 2.0 };
    // Echo density reads the left output only.
    figures.echoDensityMs = RoomAcoustics::echoDensityTimeMs (response.left, onset, kSampleRate);
    figures.tail =
        RoomAcoustics::spectrum (response, onset + samples (kTailStartSeconds), samples (kTailSeconds), kSampleRate);
    return figures;
}

BurstFigures measureBurst (const juce::MemoryBlock& presetState, bool withWet)
{
    const auto burst = samples (kBurstSeconds);
    // Seed 1 gives every preset the same noise, so their loudness figures compare.
    const auto noise = RoomAcoustics::pinkNoise (burst, kBurstRmsDbfs, 1);

    BurstFigures figures;
    // The mix runs a second past the noise so the peak covers the start of the tail, while
    // loudness covers only the noise.
    const auto mix = render (presetState, {}, noise, burst + samples (kAfterBurstSeconds));
    figures.finite = RoomAcoustics::allFinite (mix);
    figures.mixLufs = RoomAcoustics::loudnessLufs (mix, 0, burst);
    figures.peakDbfs = RoomAcoustics::peakDbfs (mix);
    if (withWet)
    {
        // The wet render stops with the noise, since only its loudness is read.
        const auto wet = render (presetState, { { ParameterIndex::dry, 0.0f } }, noise, burst);
        figures.finite = figures.finite && RoomAcoustics::allFinite (wet);
        figures.wetLufs = RoomAcoustics::loudnessLufs (wet, 0, burst);
    }
    return figures;
}
} // namespace PresetMeasurement
