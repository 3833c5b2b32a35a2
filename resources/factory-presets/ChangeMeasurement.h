#pragma once

#include "RoomAcoustics.h"
#include "StateChunk.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <vector>

/** How audible a change of settings during playback is, beyond the sound of the settings it goes between: a click
    or a zip adds highs that neither setting has. A steady 440 Hz sine at -12 dBFS peak in both inputs runs through
    the plug-in's processor at 48 kHz in blocks of 512; the new values arrive at the start of the first block from
    1.5 s in. The output's energy above 4 kHz (fourth-order Butterworth high-pass, both sides summed) in the 10 ms
    and in the 100 ms from that block on is compared with the larger of the same windows of two renders that hold
    the old or the new values throughout. Offline use only. */
namespace ChangeMeasurement
{
/** Rate of every render, Hz. */
inline constexpr double kSampleRate = 48000.0;
/** Samples per block, the change's block included. */
inline constexpr int kBlockSize = 512;
/** First sample of the block the new values arrive in: the first block that starts at or after 1.5 s. */
inline constexpr int kChangeSample = (72000 + kBlockSize - 1) / kBlockSize * kBlockSize;
/** The two windows from kChangeSample on, in samples (10 ms and 100 ms). */
inline constexpr int kShortWindow = 480;
inline constexpr int kLongWindow = 4800;
/** Energy added to both sides of each ratio, so that silence against silence reads 0 dB and a silent reference
    cannot divide by zero; far below anything the sine leaves above 4 kHz (about 1e-7 over 10 ms with the dry
    signal alone). */
inline constexpr double kEnergyFloor = 1e-20;

/** How the new values reach the processor between two blocks. */
enum class Arrival
{
    hostParameters, /**< each value that differs set on its host parameter (setValue), as a host's automation does */
    presetLoad,     /**< the values as a preset state, applied as the preset manager applies a preset */
    sessionRestore  /**< the values as host state, through setStateInformation */
};

/** A change from one set of the 26 normalised values to another. */
struct Change
{
    StateChunk::Values from{};
    StateChunk::Values to{};
    Arrival arrival = Arrival::hostParameters;
};

/** A change with the words the table shows for it. */
struct NamedChange
{
    std::string name;
    Change change;
};

/** Energy of a change against its no-change renders, dB (0: it adds nothing above either setting). */
struct Figures
{
    /** The 10 ms window. */
    double shortWindowDb = 0.0;
    /** The 100 ms window. */
    double longWindowDb = 0.0;
};

/** The built-in default settings, the processor's start-up state. */
StateChunk::Values defaultValues();

/** Every parameter over the default settings jumping from one end of its range to the other, both ways; an EQ type
    or the reverb type from each of its entries to each other one; the ducker's settings also with ducking on. Named
    by the parameter and its value texts. */
std::vector<NamedChange> parameterJumps();

/** Every other factory preset loaded during playback over the start-up preset "Medium Hall" (the default settings),
    and "Medium Hall" loaded back over each (a dozen or more values change in one block), and the first of them
    arriving as a restored session instead. The presets are read from factoryRoot (the folder that holds "Factory
    Presets"); empty when any of them cannot be read. */
std::vector<NamedChange> presetChanges (const juce::File& factoryRoot);

/** The output of a render that holds values throughout, stereo, up to the end of the long window. */
RoomAcoustics::Stereo renderHeld (const StateChunk::Values& values);

/** The output of a render of change, the new values arriving at kChangeSample. */
RoomAcoustics::Stereo renderChange (const Change& change);

/** The figures of a change's render against the renders that hold its old and its new values. */
Figures compare (const RoomAcoustics::Stereo& changed, const RoomAcoustics::Stereo& heldFrom,
                 const RoomAcoustics::Stereo& heldTo);

/** The three renders of a change and their figures. */
Figures measure (const Change& change);
} // namespace ChangeMeasurement
