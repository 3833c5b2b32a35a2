#pragma once

#include "ReverbEngine.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace halvane::test
{

/** An engine with the plug-in's default settings, prepared for rate. */
inline std::unique_ptr<ReverbEngine> makeEngine (float rate, int type = 1)
{
    auto e = std::make_unique<ReverbEngine> (19.976595f, 1.799198f, 13825.726f, 0.7108744f, 0.080875f);
    e->reverbType = { type, type };
    e->modDepthRamp.init (0.12037494f);
    e->diffusionRamp.init (0.8003124f);
    e->mixRamp.init (0.6204377f);
    e->prepare (rate);
    e->preEqFrequency.value = 234.39494f;
    e->preEqQ.value = 0.414103f;
    e->preEqGainDb.value = -3.035925f;
    e->postEqFrequency.value = 5009.8164f;
    e->postEqQ.value = 0.225641f;
    e->postEqGainDb.value = 2.871815f;
    return e;
}

/** Input n of a test signal for the lines: distinct, non-zero values. */
inline float lineSignal (int n)
{
    return static_cast<float> (n + 1) * 0.01f;
}

/** Uniform noise in [-amplitude, amplitude). */
inline std::vector<float> noise (std::size_t count, unsigned seed, float amplitude = 0.5f)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-amplitude, amplitude);
    std::vector<float> v (count);
    for (auto& x : v)
        x = dist (rng);
    return v;
}

/** Runs in (interleaved, channels per frame) through the engine in blocks of blockFrames. */
inline std::vector<float> render (ReverbEngine& e, const std::vector<float>& in, int channels, int blockFrames)
{
    std::vector<float> out (in.size());
    const std::size_t frames = in.size() / static_cast<std::size_t> (channels);
    for (std::size_t start = 0; start < frames; start += static_cast<std::size_t> (blockFrames))
    {
        const int n = static_cast<int> (std::min<std::size_t> (static_cast<std::size_t> (blockFrames), frames - start));
        const std::size_t offset = start * static_cast<std::size_t> (channels);
        e.process (in.data() + offset, out.data() + offset, n, channels);
    }
    return out;
}

/** Channel c of an interleaved block. */
inline std::vector<float> channel (const std::vector<float>& interleaved, int channels, int c)
{
    std::vector<float> v;
    for (std::size_t i = static_cast<std::size_t> (c); i < interleaved.size(); i += static_cast<std::size_t> (channels))
        v.push_back (interleaved[i]);
    return v;
}

/** FNV-1a over the bits of every float: equal digests mean bit-identical output. */
inline std::uint64_t digest (const std::vector<float>& v, std::uint64_t h = 14695981039346656037ull)
{
    for (float f : v)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &f, sizeof bits);
        for (int k = 0; k < 4; ++k)
        {
            h ^= (bits >> (8 * k)) & 0xffu;
            h *= 1099511628211ull;
        }
    }
    return h;
}

} // namespace halvane::test
