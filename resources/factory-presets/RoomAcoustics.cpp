/*
 * Offline measurements and test signals for stereo renders held as float vectors, computed in
 * double. Signals pass through fourth-order Butterworth sections (a high-pass, or octave bands run
 * backwards in time) or through the BS.1770 weighting. decayTimes turns a band's energy into a
 * Schroeder curve and fits lines to it for T30 and EDT. echoDensityTimeMs, spectrum, loudnessLufs,
 * peakDbfs and highPassEnergy each read one aspect of a signal, and sine and pinkNoise make the
 * inputs. No function keeps state between calls, and several return not a number when the data
 * cannot give a figure.
 */
#include "RoomAcoustics.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>

namespace RoomAcoustics
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
// Marks a figure the data cannot give, such as a decay level the curve never reaches.
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

/** One second-order section in direct form I. */
struct Biquad
{
    // The defaults (b0 of 1, everything else 0) pass a signal through unchanged.
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;

    void run (std::vector<double>& x) const
    {
        // The history starts at zero on each call, so each run filters x as if silence came before
        // it; x is overwritten with the output.
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        for (double& v : x)
        {
            const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
    }
};

/** Cookbook high-pass (highPass true) or low-pass section. */
Biquad passSection (bool highPass, double cutoffHz, double q, double sampleRate)
{
    // w is the cutoff in radians per sample: 4 kHz at 48 kHz gives π/6.
    const double w = 2.0 * kPi * cutoffHz / sampleRate, cosW = std::cos (w), alpha = std::sin (w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    Biquad s;
    // Every coefficient is divided by a0, so the recursion in run needs no leading coefficient; b1
    // is minus or plus 2·b0, and b2 equals b0 in both shapes.
    s.b0 = (highPass ? (1.0 + cosW) : (1.0 - cosW)) / 2.0 / a0;
    s.b1 = (highPass ? -2.0 : 2.0) * s.b0;
    s.b2 = s.b0;
    s.a1 = -2.0 * cosW / a0;
    s.a2 = (1.0 - alpha) / a0;
    return s;
}

// The two sections of a fourth-order Butterworth response.
constexpr std::array<double, 2> kButterworthQs{ 0.54119610014619690, 1.3065629648763766 };

/** The four sections of a fourth-order Butterworth high-pass (highPass true) and low-pass at cutoffHz. */
void runButterworth (std::vector<double>& x, bool highPass, double cutoffHz, double sampleRate)
{
    // One section per Q, each run over the previous one's output.
    for (const double q : kButterworthQs)
        passSection (highPass, cutoffHz, q, sampleRate).run (x);
}

/** x through the octave band around centreHz, run backwards in time. */
std::vector<double> octaveBand (const std::vector<float>& x, double centreHz, double sampleRate)
{
    // Filtering the reversed signal and then reversing it makes each filter act backwards in time.
    // Its ringing then lands before each sound instead of after it, so it does not lengthen a
    // measured decay. The edges sit half an octave either side of the centre: 707 Hz to 1414 Hz at
    // 1 kHz.
    std::vector<double> y (x.rbegin(), x.rend());
    runButterworth (y, true, centreHz / std::sqrt (2.0), sampleRate);
    runButterworth (y, false, centreHz * std::sqrt (2.0), sampleRate);
    std::reverse (y.begin(), y.end());
    return y;
}

/** Seconds per 60 dB of the least-squares line through the decay curve (dB, one point per sample) between the
    levels highDb and lowDb; not a number when the curve does not reach lowDb. */
double fitDecay (const std::vector<double>& curveDb, double highDb, double lowDb, double sampleRate)
{
    // first is the first point at or below highDb, and end is the first point after it below
    // lowDb; the fit covers [first, end). A curve that never falls below lowDb, or fewer than two
    // points, gives not a number.
    const auto first = std::find_if (curveDb.begin(), curveDb.end(), [=] (double v) { return v <= highDb; });
    const auto end = std::find_if (first, curveDb.end(), [=] (double v) { return v < lowDb; });
    if (end == curveDb.end() || end - first < 2)
        return kNotANumber;
    double sumT = 0.0, sumL = 0.0, sumTT = 0.0, sumTL = 0.0;
    const auto n = static_cast<double> (end - first);
    for (auto it = first; it != end; ++it)
    {
        // Time is counted from the curve's start, not from first; the slope does not depend on
        // that origin.
        const double t = static_cast<double> (it - curveDb.begin()) / sampleRate;
        sumT += t;
        sumL += *it;
        sumTT += t * t;
        sumTL += t * *it;
    }
    // Least-squares slope in dB per second: a slope of −30 dB/s gives 60 / 30 = 2 s. A flat or
    // rising line gives not a number.
    const double slope = (n * sumTL - sumT * sumL) / (n * sumTT - sumT * sumT);
    return slope < 0.0 ? -60.0 / slope : kNotANumber;
}

// In-place radix-2 transform, unscaled, with a negative exponent: a bit-reversal permutation, then
// butterflies over lengths 2, 4 and so on up to n. n must be a power of two, as spectrum's
// 4096-sample frames are.
void fft (std::vector<std::complex<double>>& x)
{
    const std::size_t n = x.size();
    // j steps through i's bit-reversed value by adding one from the top bit down; swapping only
    // when i < j exchanges each pair once.
    for (std::size_t i = 1, j = 0; i < n; ++i)
    {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap (x[i], x[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1)
    {
        // step is e^(−2πi/length); w walks its powers across each half-block.
        const auto step = std::polar (1.0, -2.0 * kPi / static_cast<double> (length));
        for (std::size_t start = 0; start < n; start += length)
        {
            std::complex<double> w (1.0);
            for (std::size_t k = 0; k < length / 2; ++k, w *= step)
            {
                const auto a = x[start + k], b = x[start + k + length / 2] * w;
                x[start + k] = a + b;
                x[start + k + length / 2] = a - b;
            }
        }
    }
}

// Mean square over [from, from + count) after the weighting, the quantity that loudnessLufs sums
// over the channels.
double meanSquareK (const std::vector<float>& x, std::size_t from, std::size_t count)
{
    // ITU-R BS.1770's two stages at 48 kHz: the head's high shelf, then the revised low-frequency B high-pass.
    const Biquad shelf{ 1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585 };
    const Biquad highPass{ 1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621 };
    // Filtering starts at sample 0 so that the filters' state at from carries the signal before
    // it; x must hold at least from + count samples.
    std::vector<double> y (x.begin(), x.begin() + static_cast<std::ptrdiff_t> (from + count));
    shelf.run (y);
    highPass.run (y);
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += y[i] * y[i];
    // count of 0 divides by zero.
    return sum / static_cast<double> (count);
}
} // namespace

// The input converted to double and run through the fourth-order Butterworth high-pass; the result
// has the same length as x.
std::vector<double> highPass (const std::vector<float>& x, double cutoffHz, double sampleRate)
{
    std::vector<double> y (x.begin(), x.end());
    runButterworth (y, true, cutoffHz, sampleRate);
    return y;
}

// Filters each side over its whole length and sums the squares only inside the window, so the
// state at from reflects the signal before it. The window is cut at the signal's end; a window
// wholly past it, or two silent sides, gives 0.
double highPassEnergy (const Stereo& signal, double cutoffHz, double sampleRate, std::size_t from, std::size_t count)
{
    double energy = 0.0;
    for (const auto* side : { &signal.left, &signal.right })
    {
        const auto highs = highPass (*side, cutoffHz, sampleRate);
        for (std::size_t i = from; i < std::min (from + count, highs.size()); ++i)
            energy += highs[i] * highs[i];
    }
    return energy;
}

// Returns the first sample at which either side reaches 1 % (−40 dB) of the larger peak of the two
// sides. A silent signal returns 0.
std::size_t firstArrival (const Stereo& signal)
{
    float peak = 0.0f;
    for (const auto* side : { &signal.left, &signal.right })
        for (const float v : *side)
            peak = std::max (peak, std::abs (v));
    const float threshold = peak * 0.01f;
    for (std::size_t i = 0; i < signal.left.size(); ++i)
        if (peak > 0.0f && (std::abs (signal.left[i]) >= threshold || std::abs (signal.right[i]) >= threshold))
            return i;
    return 0;
}

// Decay times of the response from from on, for the octave band at bandCentreHz, or broadband when
// bandCentreHz is 0 or less. Returns T30 then EDT, both not a number when that part holds no
// energy.
DecayTimes decayTimes (const Stereo& response, std::size_t from, double sampleRate, double bandCentreHz)
{
    std::vector<double> energy (response.left.size() - std::min (from, response.left.size()), 0.0);
    for (const auto* side : { &response.left, &response.right })
    {
        const std::vector<float> part (side->begin() + static_cast<std::ptrdiff_t> (from), side->end());
        const auto band = bandCentreHz > 0.0 ? octaveBand (part, bandCentreHz, sampleRate)
                                             : std::vector<double> (part.begin(), part.end());
        // energy holds both sides' squared band signal, summed sample by sample.
        for (std::size_t i = 0; i < band.size(); ++i)
            energy[i] += band[i] * band[i];
    }
    // Schroeder's backward integral, in dB of the whole energy.
    std::vector<double> curveDb (energy.size());
    double remaining = 0.0;
    // Running from the end, curveDb[i] becomes the energy from i to the end, so it never rises,
    // and curveDb.front() is the whole energy.
    for (std::size_t i = energy.size(); i-- > 0;)
    {
        remaining += energy[i];
        curveDb[i] = remaining;
    }
    const double total = curveDb.empty() ? 0.0 : curveDb.front();
    if (total <= 0.0)
        return { kNotANumber, kNotANumber };
    for (double& v : curveDb)
        v = v > 0.0 ? 10.0 * std::log10 (v / total) : -std::numeric_limits<double>::infinity();
    // T30 fits −5 to −35 dB and EDT 0 to −10 dB, each scaled to 60 dB by fitDecay.
    return { fitDecay (curveDb, -5.0, -35.0, sampleRate), fitDecay (curveDb, 0.0, -10.0, sampleRate) };
}

// Returns the time from from until the normalised echo density first reaches 0.9, in ms, or not a
// number when it never does.
double echoDensityTimeMs (const std::vector<float>& response, std::size_t from, double sampleRate)
{
    // At 48 kHz the Hann window is 960 samples (20 ms) long and moves 24 samples (0.5 ms) per
    // step.
    const auto length = static_cast<std::size_t> (std::lround (0.02 * sampleRate));
    const auto hop = static_cast<std::size_t> (std::lround (0.0005 * sampleRate));
    std::vector<double> window (length);
    double windowSum = 0.0;
    for (std::size_t i = 0; i < length; ++i)
        windowSum += window[i] =
            0.5 - 0.5 * std::cos (2.0 * kPi * (static_cast<double> (i) + 0.5) / static_cast<double> (length));
    // Gaussian noise has this share of its samples outside one standard deviation.
    const double gaussianShare = std::erfc (1.0 / std::sqrt (2.0));

    // Steps stop once the window's second half would run past the response's end.
    for (std::size_t centre = from; centre + length / 2 <= response.size(); centre += hop)
    {
        // Near the start the window is cut: with centre 100, start is 0 and offset is 380, so the
        // first 380 window samples are left out of both sums while windowSum still counts them.
        const std::size_t start = centre >= length / 2 ? centre - length / 2 : 0;
        const std::size_t offset = start + length / 2 - centre; // window samples before the response's start
        double power = 0.0;
        for (std::size_t i = offset; i < length; ++i)
            power += window[i] * response[start + i - offset] * response[start + i - offset];
        // deviation is the windowed RMS, and outside is the windowed weight of the samples beyond
        // it. Gaussian noise scores about 0.317 there, so dividing by gaussianShare gives about 1
        // for a fully dense tail. A silent window, with a deviation of 0, never qualifies.
        const double deviation = std::sqrt (power / windowSum);
        double outside = 0.0;
        for (std::size_t i = offset; i < length; ++i)
            if (std::abs (response[start + i - offset]) > deviation)
                outside += window[i];
        if (deviation > 0.0 && outside / windowSum / gaussianShare >= 0.9)
            return static_cast<double> (centre - from) / sampleRate * 1000.0;
    }
    return kNotANumber;
}

// Sums the power spectra of Hann-windowed 4096-sample frames, hopped by 1024, from both sides over
// [from, from + count), cut at the signal's end. Returns the centroid over 20 Hz to 20 kHz and the
// tilt in dB: mean power over 2828 to 11314 Hz against mean power over 354 to 1414 Hz.
Spectrum spectrum (const Stereo& signal, std::size_t from, std::size_t count, double sampleRate)
{
    constexpr std::size_t frame = 4096, hop = 1024;
    std::vector<double> power (frame / 2 + 1, 0.0);
    std::vector<std::complex<double>> bins (frame);
    // Only whole frames count, so half a second (24000 samples) holds 20 frames per side. A span
    // shorter than 4096 samples leaves the power at zero, which makes both the centroid and the
    // tilt not a number.
    const std::size_t end = std::min (from + count, signal.left.size());
    for (const auto* side : { &signal.left, &signal.right })
        for (std::size_t start = from; start + frame <= end; start += hop)
        {
            for (std::size_t i = 0; i < frame; ++i)
                bins[i] = (*side)[start + i] * (0.5 - 0.5 * std::cos (2.0 * kPi * static_cast<double> (i) / frame));
            fft (bins);
            for (std::size_t k = 0; k < power.size(); ++k)
                power[k] += std::norm (bins[k]);
        }

    // Bins are sampleRate / 4096 apart, about 11.7 Hz at 48 kHz, so 1 kHz rounds to bin 85.
    const auto binOf = [&] (double hz) { return static_cast<std::size_t> (std::lround (hz * frame / sampleRate)); };
    const auto meanPower = [&] (double lowHz, double highHz)
    {
        double sum = 0.0;
        for (std::size_t k = binOf (lowHz); k <= binOf (highHz); ++k)
            sum += power[k];
        // Takes the mean rather than the sum, so bands of different widths compare: 2828 to 11314
        // Hz spans bins 241 to 965.
        return sum / static_cast<double> (binOf (highHz) - binOf (lowHz) + 1);
    };
    double weighted = 0.0, sum = 0.0;
    // The upper bin is capped at the spectrum's last, 2048, which 20 kHz (bin 1707) does not reach
    // at 48 kHz.
    for (std::size_t k = binOf (20.0); k <= std::min (binOf (20000.0), power.size() - 1); ++k)
    {
        weighted += power[k] * static_cast<double> (k) * sampleRate / frame;
        sum += power[k];
    }
    const double octave = std::sqrt (2.0);
    return { sum > 0.0 ? weighted / sum : kNotANumber,
             10.0 * std::log10 (meanPower (4000.0 / octave, 8000.0 * octave) /
                                meanPower (500.0 / octave, 1000.0 * octave)) };
}

double loudnessLufs (const Stereo& signal, std::size_t from, std::size_t count)
{
    // Ungated loudness: −0.691 plus 10·log10 of the two channels' summed weighted mean squares. A
    // silent window gives minus infinity.
    return -0.691 +
           10.0 * std::log10 (meanSquareK (signal.left, from, count) + meanSquareK (signal.right, from, count));
}

double peakDbfs (const Stereo& signal)
{
    float peak = 0.0f;
    for (const auto* side : { &signal.left, &signal.right })
        for (const float v : *side)
            peak = std::max (peak, std::abs (v));
    // A sample of magnitude 1 reads 0 dBFS, and a silent signal gives minus infinity.
    return 20.0 * std::log10 (static_cast<double> (peak));
}

bool allFinite (const Stereo& signal)
{
    for (const auto* side : { &signal.left, &signal.right })
        for (const float v : *side)
            if (!std::isfinite (v))
                return false;
    return true;
}

std::vector<float> sine (std::size_t count, double frequencyHz, double peakDbfs, double sampleRate)
{
    // −12 dBFS gives a peak of about 0.251. The phase starts at 0, so the first sample is 0.
    const double peak = std::pow (10.0, peakDbfs / 20.0);
    std::vector<float> out (count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<float> (peak * std::sin (2.0 * kPi * frequencyHz * static_cast<double> (i) / sampleRate));
    return out;
}

// Returns count samples of pink noise, scaled so that their RMS over all count samples is exactly
// rmsDbfs; the same seed always gives the same noise.
std::vector<float> pinkNoise (std::size_t count, double rmsDbfs, unsigned seed)
{
    // White noise through Paul Kellet's weighted sum of one-pole filters, accurate to a fraction of a dB.
    std::mt19937 random (seed);
    std::array<double, 7> b{};
    std::vector<double> pink (count);
    double sumSquares = 0.0;
    for (double& v : pink)
    {
        // Maps a 32-bit draw into the open interval from −1 to 1; the added 0.5 keeps it off both
        // ends.
        const double white = (static_cast<double> (random()) + 0.5) / 4294967296.0 * 2.0 - 1.0;
        b[0] = 0.99886 * b[0] + white * 0.0555179;
        b[1] = 0.99332 * b[1] + white * 0.0750759;
        b[2] = 0.96900 * b[2] + white * 0.1538520;
        b[3] = 0.86650 * b[3] + white * 0.3104856;
        b[4] = 0.55000 * b[4] + white * 0.5329522;
        b[5] = -0.7616 * b[5] - white * 0.0168980;
        v = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + white * 0.5362;
        // b[6] is set after its use, so it enters the sum one sample late.
        b[6] = white * 0.115926;
        sumSquares += v * v;
    }
    // −20 dBFS asks for an RMS of 0.1; gain is that RMS divided by the raw one.
    const double gain = std::pow (10.0, rmsDbfs / 20.0) / std::sqrt (sumSquares / static_cast<double> (count));
    std::vector<float> out (count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<float> (pink[i] * gain);
    return out;
}
} // namespace RoomAcoustics
