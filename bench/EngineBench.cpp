// The reverb engine alone: 48 kHz stereo, each reverb type, blocks of 64 and 512, on noise and on the silent tail
// after it. "cpu_%" is the share of one core the engine takes in real time (the library prints it with an "s"
// suffix, as it does every inverted rate). engineMemory reports the bytes one instance holds at a rate.

#include "ReverbEngine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
using halvane::ReverbEngine;
using halvane::SineLfo;

constexpr float kSampleRate = 48000.0f;
constexpr int kChannels = 2;
constexpr int kNoise = 0;
constexpr int kTail = 1;

/** An engine with the plug-in's default settings of the reverb type and the glided values. */
std::unique_ptr<ReverbEngine> makeEngine (int type)
{
    auto e = std::make_unique<ReverbEngine> (19.976595f, 1.799198f, 13825.726f, 0.7108744f, 0.080875f);
    e->reverbType = { type, type };
    e->prepare (kSampleRate);
    return e;
}

std::vector<float> noiseBlock (int frames)
{
    std::mt19937 rng (1);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
    std::vector<float> v (static_cast<std::size_t> (frames * kChannels));
    for (auto& x : v)
        x = dist (rng);
    return v;
}

void engineBlock (benchmark::State& state)
{
    const int type = static_cast<int> (state.range (0));
    const int frames = static_cast<int> (state.range (1));
    const bool tail = state.range (2) == kTail;

    auto engine = makeEngine (type);
    const auto noise = noiseBlock (frames);
    std::vector<float> out (noise.size());
    const std::vector<float> silence (noise.size(), 0.0f);
    // a second of noise fills every line before the measured blocks
    for (int done = 0; done < static_cast<int> (kSampleRate); done += frames)
        engine->process (noise.data(), out.data(), frames, kChannels);

    const auto& input = tail ? silence : noise;
    for (auto _ : state)
    {
        engine->process (input.data(), out.data(), frames, kChannels);
        benchmark::DoNotOptimize (out.data());
    }
    const double blockSeconds = frames / static_cast<double> (kSampleRate);
    state.counters["cpu_%"] = benchmark::Counter (blockSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                            benchmark::Counter::kInvert);
    state.SetLabel (std::string ("type ") + std::to_string (type) + (tail ? ", tail" : ", noise"));
}

void engineMemory (benchmark::State& state)
{
    const auto rate = static_cast<float> (state.range (0));
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        ReverbEngine engine (19.976595f, 1.799198f, 13825.726f, 0.7108744f, 0.080875f);
        engine.prepare (rate);
        bytes = sizeof (ReverbEngine) + engine.getLineBytes();
        benchmark::DoNotOptimize (bytes);
    }
    state.counters["instance_MiB"] = static_cast<double> (bytes) / (1024.0 * 1024.0);
    state.counters["shared_table_KiB"] = (SineLfo::kTableSize + 1) * sizeof (float) / 1024.0;
}
} // namespace

BENCHMARK (engineMemory)->ArgName ("rate")->Arg (44100)->Arg (48000)->Arg (192000)->Iterations (1);

BENCHMARK (engineBlock)
    ->ArgNames ({ "type", "block", "tail" })
    ->ArgsProduct ({ { 0, 1, 2 }, { 64, 512 }, { kNoise, kTail } })
    ->Unit (benchmark::kMicrosecond);
