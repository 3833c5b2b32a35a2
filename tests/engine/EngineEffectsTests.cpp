// What each of the engine's settings must do to the sound, measured on the output.
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace halvane;
using namespace halvane::test;

namespace
{
constexpr float kRate = 48000.0f;
constexpr double kPi = 3.14159265358979323846;

std::size_t samples (double seconds)
{
    return static_cast<std::size_t> (seconds * kRate);
}

/** A unit impulse on every channel, then silence: frames frames, interleaved. */
std::vector<float> impulse (int channels, std::size_t frames)
{
    std::vector<float> v (frames * static_cast<std::size_t> (channels), 0.0f);
    for (int c = 0; c < channels; ++c)
        v[static_cast<std::size_t> (c)] = 1.0f;
    return v;
}

/** The same noise on every channel. */
std::vector<float> monoNoiseOn (int channels, std::size_t frames, unsigned seed)
{
    const auto n = noise (frames, seed);
    std::vector<float> v;
    for (float x : n)
        for (int c = 0; c < channels; ++c)
            v.push_back (x);
    return v;
}

/** A steady sine of frequencyHz on every channel. */
std::vector<float> sineOn (int channels, std::size_t frames, double frequencyHz)
{
    std::vector<float> v;
    for (std::size_t n = 0; n < frames; ++n)
        for (int c = 0; c < channels; ++c)
            v.push_back (
                static_cast<float> (0.5 * std::sin (2.0 * kPi * frequencyHz * static_cast<double> (n) / kRate)));
    return v;
}

std::vector<float> slice (const std::vector<float>& v, std::size_t from, std::size_t count)
{
    return { v.begin() + static_cast<std::ptrdiff_t> (from), v.begin() + static_cast<std::ptrdiff_t> (from + count) };
}

/** Normalised echo density: the share of samples further than one standard deviation from zero, divided by that
    share for Gaussian noise (1 for a fully dense tail, near 0 for a few separate echoes). */
double echoDensity (const std::vector<float>& x)
{
    double sum = 0.0;
    for (float v : x)
        sum += static_cast<double> (v) * v;
    const double sd = std::sqrt (sum / static_cast<double> (x.size()));
    const auto outside = std::count_if (x.begin(), x.end(), [sd] (float v) { return std::abs (v) > sd; });
    return static_cast<double> (outside) / static_cast<double> (x.size()) / std::erfc (1.0 / std::sqrt (2.0));
}

/** Correlation coefficient of two channels. */
double correlation (const std::vector<float>& a, const std::vector<float>& b)
{
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        ab += static_cast<double> (a[i]) * b[i];
        aa += static_cast<double> (a[i]) * a[i];
        bb += static_cast<double> (b[i]) * b[i];
    }
    return ab / std::sqrt (aa * bb);
}

/** Brightness: the energy of the first difference against the energy of the signal (rises with the centroid). */
double brightness (const std::vector<float>& x)
{
    double diff = 0.0, energy = 0.0;
    for (std::size_t i = 1; i < x.size(); ++i)
    {
        const double d = static_cast<double> (x[i]) - x[i - 1];
        diff += d * d;
        energy += static_cast<double> (x[i]) * x[i];
    }
    return diff / energy;
}

/** Share of the energy that is not the sine of frequencyHz (the window holds whole periods of it). */
double energyBesideTheSine (const std::vector<float>& x, double frequencyHz)
{
    double s = 0.0, c = 0.0, energy = 0.0;
    for (std::size_t n = 0; n < x.size(); ++n)
    {
        const double phase = 2.0 * kPi * frequencyHz * static_cast<double> (n) / kRate;
        s += x[n] * std::sin (phase);
        c += x[n] * std::cos (phase);
        energy += static_cast<double> (x[n]) * x[n];
    }
    const double tone = 2.0 * (s * s + c * c) / static_cast<double> (x.size());
    return (energy - tone) / energy;
}

// What each setting must do, measured so that the measure rises with the effect.

/** Echo density of the first 50 ms of the response to an impulse, on the sparser channel (each side has its own
    diffusion). */
double earlyEchoDensity (ReverbEngine& e, int channels)
{
    const auto out = render (e, impulse (channels, samples (0.3)), channels, 512);
    double sparsest = std::numeric_limits<double>::max();
    for (int c = 0; c < channels; ++c)
    {
        const auto side = channel (out, channels, c);
        const auto onset = static_cast<std::size_t> (
            std::find_if (side.begin(), side.end(), [] (float x) { return x != 0.0f; }) - side.begin());
        sparsest = std::min (sparsest, echoDensity (slice (side, onset, samples (0.05))));
    }
    return sparsest;
}

/** How far apart the two channels are (1 - their correlation) for the same noise on both. */
double decorrelation (ReverbEngine& e, int channels)
{
    const auto out = render (e, monoNoiseOn (channels, samples (0.5), 4), channels, 512);
    return 1.0 - correlation (slice (channel (out, 2, 0), samples (0.1), samples (0.4)),
                              slice (channel (out, 2, 1), samples (0.1), samples (0.4)));
}

/** Darkness of the tail 0.3 s after a burst of noise: its energy against the energy of its first difference. */
double tailDarkness (ReverbEngine& e, int channels)
{
    auto in = monoNoiseOn (channels, samples (0.2), 3);
    in.resize (samples (1.0) * static_cast<std::size_t> (channels), 0.0f);
    const auto left = channel (render (e, in, channels, 512), channels, 0);
    return 1.0 / brightness (slice (left, samples (0.5), samples (0.3)));
}

/** The share of the output beside a steady 1 kHz sine, once the reverb of it has built up. */
double spreadOfASteadySine (ReverbEngine& e, int channels)
{
    const auto left = channel (render (e, sineOn (channels, samples (2.5), 1000.0), channels, 512), channels, 0);
    return energyBesideTheSine (slice (left, samples (1.5), samples (1.0)), 1000.0);
}
} // namespace

// Each setting moved from one value to another must have its own effect on the sound, which the output digests
// alone cannot say. Every row fails when its setting's effect is taken out of the engine.
TEST (EngineEffects, EachSettingHasItsMeasurableEffect)
{
    struct Case
    {
        const char* effect;
        int channels;
        float first, moved;
        void (*set) (ReverbEngine&, float); // before prepare
        double (*measure) (ReverbEngine&, int channels);
        double factor; // the moved measure exceeds factor x the first one (and the first one by 0.001)
    };

    // late network alone, so the early reflections do not hide it
    const auto diffusion = [] (ReverbEngine& e, float d)
    {
        e.mixRamp.init (1.0f);
        e.diffusionRamp.init (d);
    };
    // early reflections alone, from spread 0 (both sides alike) gliding to the value, as a host moves it
    const auto spreadGlide = [] (ReverbEngine& e, float s)
    {
        e.mixRamp.init (0.0f);
        e.spreadRamp.init (0.0f);
        e.spreadRamp.setTarget (s);
    };
    const auto damping = [] (ReverbEngine& e, float hz) { e.dampingRamp.init (hz); };
    const auto modDepth = [] (ReverbEngine& e, float depth) { e.modDepthRamp.init (depth); };

    for (const Case c : {
             Case{ "more diffusion: the tail is dense sooner", 1, 0.0f, 1.0f, diffusion, earlyEchoDensity, 1.5 },
             Case{ "more diffusion: the tail is dense sooner", 2, 0.0f, 1.0f, diffusion, earlyEchoDensity, 1.5 },
             Case{ "wider spread: the sides' early reflections part", 2, 0.0f, 1.0f, spreadGlide, decorrelation, 2.0 },
             Case{ "lower damping frequency: a darker tail", 1, 20000.0f, 2000.0f, damping, tailDarkness, 1.5 },
             Case{ "lower damping frequency: a darker tail", 2, 20000.0f, 2000.0f, damping, tailDarkness, 1.5 },
             Case{ "modulation depth: a steady sine's reverb spreads", 1, 0.0f, 1.0f, modDepth, spreadOfASteadySine,
                   100.0 },
             Case{ "modulation depth: a steady sine's reverb spreads", 2, 0.0f, 1.0f, modDepth, spreadOfASteadySine,
                   100.0 },
         })
    {
        const auto measureAt = [&c] (float value)
        {
            ReverbEngine e (0.0f, 1.8f, 13000.0f, 1.0f, 0.5f);
            c.set (e, value);
            e.prepare (kRate);
            return c.measure (e, c.channels);
        };
        const double first = measureAt (c.first), moved = measureAt (c.moved);
        EXPECT_GT (moved, c.factor * first + 0.001) << c.effect << " (" << c.channels << " channel(s)): " << first
                                                    << " at " << c.first << ", " << moved << " at " << c.moved;
    }
}
