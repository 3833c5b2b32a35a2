#pragma once

#include "RoomAcoustics.h"

#include <juce_core/juce_core.h>

/** Renders a preset state through the plug-in's processor at 48 kHz, stereo, in blocks of 512, and measures what it
    does. Each render runs a fresh processor whose glides have settled and whose network starts from silence. */
namespace PresetMeasurement
{
/** Rate of every render, Hz. */
inline constexpr double kSampleRate = 48000.0;

/** The preset's wet signal alone (Dry at 0, the ducker off) for a full-scale impulse in both inputs, rendered for
    the preset's decay and a half as much again. */
struct ImpulseFigures
{
    /** Per octave band of RoomAcoustics::kOctaveCentresHz. */
    std::array<RoomAcoustics::DecayTimes, RoomAcoustics::kOctaveCentresHz.size()> bands;
    /** Mean of the 500 Hz and 1 kHz bands. */
    RoomAcoustics::DecayTimes mid;
    /** Time from the first arrival to a normalised echo density of 0.9 (left output), ms. */
    double echoDensityMs = 0.0;
    /** Spectrum of the tail: half a second from 50 ms after the first arrival. */
    RoomAcoustics::Spectrum tail;
    /** Every output sample was finite. */
    bool finite = false;
};

/** Two seconds of pink noise at -20 dBFS RMS (the same in both inputs), then a second of silence. */
struct BurstFigures
{
    /** Loudness over the noise, the preset as it stands (LUFS). */
    double mixLufs = 0.0;
    /** Loudness over the noise with Dry at 0 (LUFS); not measured when the caller asks only for the mix. */
    double wetLufs = 0.0;
    /** Peak of the full mix over the noise and the second after it, dBFS. */
    double peakDbfs = 0.0;
    /** Every output sample was finite. */
    bool finite = false;
};

/** Impulse figures of a preset state (a state chunk as a preset file holds it). */
ImpulseFigures measureImpulse (const juce::MemoryBlock& presetState);

/** Burst figures of a preset state; the wet-only render is left out unless withWet. */
BurstFigures measureBurst (const juce::MemoryBlock& presetState, bool withWet = true);
} // namespace PresetMeasurement
