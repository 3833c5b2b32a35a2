#pragma once

#include <array>
#include <cstddef>
#include <vector>

/** Room-acoustic figures of rendered audio, in double precision: octave-band decay times from Schroeder's backward
    integration, normalised echo density, the spectrum of a tail, K-weighted loudness and the energy of the highs
    that a click adds. Offline use only. */
namespace RoomAcoustics
{
/** Centre frequencies (Hz) of the octave bands the decay times are given for. */
inline constexpr std::array<double, 7> kOctaveCentresHz{ 125.0, 250.0, 500.0, 1000.0, 2000.0, 4000.0, 8000.0 };

/** A stereo signal, one vector per side, both the same length. */
struct Stereo
{
    std::vector<float> left, right;
};

/** Reverberation time T30 (fit from -5 to -35 dB) and early decay time EDT (fit from 0 to -10 dB), in seconds, each
    extrapolated to 60 dB; not a number when the decay does not reach the fitted range. */
struct DecayTimes
{
    double t30 = 0.0;
    double edt = 0.0;
};

/** x through a fourth-order Butterworth high-pass at cutoffHz. */
std::vector<double> highPass (const std::vector<float>& x, double cutoffHz, double sampleRate);

/** Energy (the sum of squares, both sides added) of samples [from, from + count) of the signal's content above
    cutoffHz: each side through highPass from its first sample, so the filter has settled before a late window. */
double highPassEnergy (const Stereo& signal, double cutoffHz, double sampleRate, std::size_t from, std::size_t count);

/** First sample of either side whose magnitude reaches -40 dB of the signal's peak (the first arrival). */
std::size_t firstArrival (const Stereo& signal);

/** Decay times of an impulse response from sample `from` on: broadband when bandCentreHz is 0, otherwise of the
    octave band around it (fourth-order Butterworth band edges, filtered backwards in time so that the filter's own
    ringing does not lengthen short decays). Both sides' energies are summed. */
DecayTimes decayTimes (const Stereo& response, std::size_t from, double sampleRate, double bandCentreHz = 0.0);

/** Milliseconds after sample `from` at which the normalised echo density (the share of samples in a 20 ms Hann
    window that stand out of the window's standard deviation, over the share Gaussian noise gives) of one side of an
    impulse response first reaches 0.9; not a number when it never does within the response. */
double echoDensityTimeMs (const std::vector<float>& response, std::size_t from, double sampleRate);

/** Spectral figures of a stretch of a signal (both sides' power spectra, averaged over Hann frames). */
struct Spectrum
{
    /** Power-weighted mean frequency over 20 Hz to 20 kHz. */
    double centroidHz = 0.0;
    /** Mean power density over 2.8 to 11.3 kHz (the 4 and 8 kHz octaves) against 354 Hz to 1.4 kHz (the 500 Hz and
        1 kHz octaves), dB: 0 for a flat spectrum, negative when the highs are darker. */
    double highFrequencyTiltDb = 0.0;
};

/** Spectrum of samples [from, from + count) of a signal. */
Spectrum spectrum (const Stereo& signal, std::size_t from, std::size_t count, double sampleRate);

/** Loudness of samples [from, from + count) of a signal, LUFS: K-weighted as in ITU-R BS.1770 at 48 kHz, both
    sides summed, without gating. */
double loudnessLufs (const Stereo& signal, std::size_t from, std::size_t count);

/** Largest magnitude of either side, dBFS. */
double peakDbfs (const Stereo& signal);

/** True when every sample is finite. */
bool allFinite (const Stereo& signal);

/** count samples of a sine of frequencyHz at peakDbfs (its peak), starting at phase 0. */
std::vector<float> sine (std::size_t count, double frequencyHz, double peakDbfs, double sampleRate);

/** count samples of pink noise (-3 dB per octave) at rmsDbfs, the same for every seed. */
std::vector<float> pinkNoise (std::size_t count, double rmsDbfs, unsigned seed);
} // namespace RoomAcoustics
