#include "EngineTestSupport.h"

#include "ChannelFolds.h"
#include "Float4Maths.h"
#include "RoomAcoustics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>

using namespace halvane;
using namespace halvane::test;

namespace
{
constexpr float kRate = 48000.0f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
/** Frames of a type change's fade at kRate. */
const auto kFadeFrames = static_cast<std::size_t> (std::lround (TypeChangeFade::kSeconds * kRate));

/** Left-only impulse response of a stereo engine, interleaved. */
std::vector<float> impulseResponse (ReverbEngine& e, int frames)
{
    std::vector<float> in (static_cast<std::size_t> (2 * frames), 0.0f);
    in[0] = 1.0f;
    return render (e, in, 2, 512);
}

double rmsDb (const std::vector<float>& v, std::size_t from, std::size_t count)
{
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += static_cast<double> (v[i]) * v[i];
    return 10.0 * std::log10 (sum / static_cast<double> (count));
}
} // namespace

TEST (ReverbEngine, SpreadTiltsTheLeftEarlyGainsAndLeavesTheRightOnes)
{
    auto e = makeEngine (kRate, 0);
    e->updateEarlyGains (zero());
    const auto& table = e->getTypeTable (0);
    for (std::size_t i = 0; i < 5; ++i)
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_NEAR (lane (e->getEarlyTaps (0).tapGains[i], k), lane (table.earlyGains[i], k) * 1.12202f, 1e-5f);
            EXPECT_EQ (lane (e->getEarlyTaps (1).tapGains[i], k), lane (table.earlyGains[i], k));
        }
    e->updateEarlyGains (one());
    EXPECT_NEAR (lane (e->getEarlyTaps (0).tapGains[0], 0), 0.53066f, 1e-5f);
    EXPECT_NEAR (lane (e->getEarlyTaps (0).tapGains[0], 1), 0.98722f, 1e-5f);
}

TEST (ReverbEngine, FirstEarlyReflectionArrivesAfterThePreDelayAtItsTapLevel)
{
    struct Case
    {
        float preDelayMs;
        int arrival; // pre-delay + 206.4 samples, whole part
    };
    for (const Case c : { Case{ 0.0f, 206 }, Case{ 20.0f, 960 + 206 } })
    {
        ReverbEngine e (c.preDelayMs, 1.8f, 13000.0f, 1.0f, 0.08f);
        e.mixRamp.init (0.0f); // early reflections only
        e.prepare (kRate);
        const auto left = channel (impulseResponse (e, 2048), 2, 0);
        for (int n = 0; n < c.arrival; ++n)
            ASSERT_EQ (left[static_cast<std::size_t> (n)], 0.0f) << n;
        // wet gain 1.1 x early weight 0.707 x tap gain at spread 1 (0.741 x 10^(-2.9/20)), split 0.6 / 0.4
        const float level = 1.1f * 0.707f * 0.53066f;
        EXPECT_NEAR (left[static_cast<std::size_t> (c.arrival)], level * 0.6f, 1e-5f);
        EXPECT_NEAR (left[static_cast<std::size_t> (c.arrival + 1)], level * 0.4f, 1e-5f);
    }
}

TEST (ReverbEngine, FullLateMixLeavesTheEarlyReflectionsOut)
{
    ReverbEngine e (0.0f, 1.8f, 13000.0f, 1.0f, 0.08f);
    e.mixRamp.init (1.0f);
    e.diffusionRamp.init (0.0f);
    e.prepare (kRate);
    const auto left = channel (impulseResponse (e, 4096), 2, 0);
    for (int n = 0; n < 600; ++n) // the late network answers only after its shortest paths
        ASSERT_EQ (left[static_cast<std::size_t> (n)], 0.0f) << n;
    double energy = 0.0;
    for (float x : left)
        energy += static_cast<double> (x) * x;
    EXPECT_GT (energy, 1e-4);
}

TEST (ReverbEngine, TailFallsSixtyDecibelsPerDecayTime)
{
    for (float decay : { 1.0f, 2.5f })
    {
        ReverbEngine e (0.0f, decay, 20000.0f, 1.0f, 0.08f);
        e.mixRamp.init (1.0f);
        e.prepare (kRate);
        // 0.2 s of noise; the level is measured from 0.3 s after it, over half a decay time
        const float t1 = 0.5f, t2 = t1 + 0.5f * decay;
        auto in = noise (2 * static_cast<std::size_t> (0.2f * kRate), 3);
        in.resize (2 * static_cast<std::size_t> ((t2 + 0.1f) * kRate), 0.0f);
        const auto left = channel (render (e, in, 2, 512), 2, 0);
        const auto window = static_cast<std::size_t> (0.05f * kRate);
        const double fall = rmsDb (left, static_cast<std::size_t> (t1 * kRate), window) -
                            rmsDb (left, static_cast<std::size_t> (t2 * kRate), window);
        EXPECT_NEAR (fall, 30.0, 3.0) << decay << " s";
    }
}

TEST (ReverbEngine, SpreadZeroGivesIdenticalChannels)
{
    auto e = makeEngine (kRate);
    e->spreadRamp.init (0.0f);
    const auto out = render (*e, noise (2 * 8192, 4), 2, 512);
    for (std::size_t i = 0; i < out.size(); i += 2)
        ASSERT_EQ (out[i], out[i + 1]) << i;
}

TEST (ReverbEngine, ATypeChangeFadesTheTailOutThenClearsItToExactSilence)
{
    struct Case
    {
        int channels, block;
    };
    for (const Case c : { Case{ 2, 512 }, Case{ 2, 1 }, Case{ 2, 7 }, Case{ 1, 512 }, Case{ 1, 1 } })
    {
        const auto ch = static_cast<std::size_t> (c.channels);
        auto faded = makeEngine (kRate, 0);
        auto kept = makeEngine (kRate, 0);
        const auto sound = noise (ch * 24000, 5);
        render (*faded, sound, c.channels, 512);
        render (*kept, sound, c.channels, 512);
        faded->reverbType.value = 2;
        const std::vector<float> silence (ch * 24000, 0.0f);
        const auto out = render (*faded, silence, c.channels, c.block);
        const auto tail = render (*kept, silence, c.channels, c.block);

        // The old tail under a gain falling from 1 to 0, then the new type from exact silence.
        float lastGain = 1.0f;
        for (std::size_t i = 0; i < kFadeFrames * ch; ++i)
        {
            ASSERT_NE (tail[i], 0.0f);
            const float gain = out[i] / tail[i];
            ASSERT_GE (gain, 0.0f) << i;
            ASSERT_LE (gain, lastGain + 1e-6f) << i;
            lastGain = gain;
        }
        EXPECT_GT (out[0] / tail[0], 0.99f);
        EXPECT_LT (lastGain, 0.01f);
        for (std::size_t i = kFadeFrames * ch; i < out.size(); ++i)
            ASSERT_EQ (out[i], 0.0f) << i << ", block " << c.block;
        EXPECT_EQ (faded->getActiveType(), 2);
        EXPECT_EQ (faded->getLatePairCount(), 4);
        EXPECT_EQ (lane (faded->getLateGain(), 0), 0.125f);
    }
}

TEST (ReverbEngine, ATypeChangeDuringTheFadeLoadsTheLatestTypeWhenItEnds)
{
    for (int latest : { 0, 1 }) // back to the type that plays, or on to another
    {
        auto e = makeEngine (kRate, 0);
        render (*e, noise (2 * 24000, 5), 2, 512);
        e->reverbType.value = 2;
        const auto start = render (*e, std::vector<float> (2 * 100, 0.0f), 2, 1);
        e->reverbType.value = latest;
        const auto rest = render (*e, std::vector<float> (2 * 4800, 0.0f), 2, 64);
        EXPECT_NE (start.back(), 0.0f);
        for (std::size_t i = 2 * (kFadeFrames - 100); i < rest.size(); ++i) // the fade began 100 frames earlier
            ASSERT_EQ (rest[i], 0.0f) << i;
        EXPECT_EQ (e->getActiveType(), latest);
        EXPECT_EQ (e->getLatePairCount(), 5);
    }
}

TEST (ReverbEngine, ATypeChangeBeforeAnySoundTakesEffectAtOnce)
{
    // Nothing has entered the network since prepare cleared it: there is nothing to fade, and the block is the one
    // an engine prepared with that type renders.
    auto changed = makeEngine (kRate, 0);
    auto direct = makeEngine (kRate, 2);
    changed->reverbType.value = 2;
    const auto in = noise (2 * 4096, 6);
    EXPECT_EQ (digest (render (*changed, in, 2, 512)), digest (render (*direct, in, 2, 512)));
}

TEST (ReverbEngine, ATypeChangeOnASteadyToneClicksNoMoreThanADecayChange)
{
    // A sine plays long enough to fill the network; then, at a block start, either the type or the decay changes.
    // High-frequency energy (4th-order Butterworth high-pass at 4 kHz) in the 10 ms after the change, which holds the
    // fade and the cleared network before the new type answers (20 ms pre-delay), and in the 100 ms after it, which
    // holds the new type's onset, must not exceed the decay change's.
    for (int channels : { 1, 2 })
    {
        const auto ch = static_cast<std::size_t> (channels);
        const std::size_t before = 48000, after = 4800;
        std::vector<float> in ((before + after) * ch);
        for (std::size_t i = 0; i < in.size(); ++i)
            in[i] = 0.1f * static_cast<float> (
                               std::sin (2.0 * 3.141592653589793 * 440.0 * static_cast<double> (i / ch) / kRate));
        const std::vector<float> head (in.begin(), in.begin() + static_cast<std::ptrdiff_t> (before * ch));
        const std::vector<float> tailIn (in.begin() + static_cast<std::ptrdiff_t> (before * ch), in.end());

        const auto highFrequencyEnergy = [&] (auto&& change, std::size_t window)
        {
            auto e = makeEngine (kRate, 1);
            auto out = render (*e, head, channels, 480);
            change (*e);
            const auto rest = render (*e, tailIn, channels, 480);
            out.insert (out.end(), rest.begin(), rest.end());
            const auto high = RoomAcoustics::highPass (channel (out, channels, 0), 4000.0, kRate);
            double energy = 0.0;
            for (std::size_t i = before; i < before + window; ++i)
                energy += high[i] * high[i];
            return energy;
        };
        for (const std::size_t window : { std::size_t{ 480 }, after })
        {
            const double typeChange = highFrequencyEnergy ([] (ReverbEngine& e) { e.reverbType.value = 0; }, window);
            const double decayChange =
                highFrequencyEnergy ([] (ReverbEngine& e) { e.decayRamp.setTarget (4.0f); }, window);
            EXPECT_LE (typeChange, decayChange)
                << channels << " channel(s), " << window << " samples: " << 10.0 * std::log10 (typeChange)
                << " dB against " << 10.0 * std::log10 (decayChange) << " dB";
        }
    }
}

TEST (ReverbEngine, OutputDoesNotDependOnTheBlockSize)
{
    // 140000 frames is more than 262144 interleaved floats in one block
    const auto in = noise (2 * 140000, 6);
    std::vector<std::uint64_t> digests;
    for (int block : { 140000, 1, 333, 4096 })
    {
        auto e = makeEngine (kRate);
        digests.push_back (digest (render (*e, in, 2, block)));
    }
    for (std::size_t i = 1; i < digests.size(); ++i)
        EXPECT_EQ (digests[i], digests[0]) << i;
}

TEST (ReverbEngine, InPlaceEqualsSeparateBuffers)
{
    for (int channels : { 1, 2, 6 })
    {
        const auto in = noise (static_cast<std::size_t> (channels) * 3000, 7);
        auto a = makeEngine (kRate), b = makeEngine (kRate);
        std::vector<float> separate (in.size()), inPlace = in;
        a->process (in.data(), separate.data(), 3000, channels);
        b->process (inPlace.data(), inPlace.data(), 3000, channels);
        EXPECT_EQ (digest (inPlace), digest (separate)) << channels;
    }
}

TEST (ReverbEngine, OneChannelBlocksRunTheMonoNetworkWhateverTheirSize)
{
    const auto in = noise (20000, 8);
    auto a = makeEngine (kRate), b = makeEngine (kRate);
    std::vector<float> viaProcess (in.size()), viaOddBlocks (in.size());
    for (std::size_t start = 0; start < in.size(); start += 500)
        a->process (in.data() + start, viaProcess.data() + start, 500, 1);
    for (std::size_t start = 0; start < in.size(); start += 333)
    {
        const auto n = std::min<std::size_t> (333, in.size() - start);
        b->process (in.data() + start, viaOddBlocks.data() + start, static_cast<int> (n), 1);
    }
    EXPECT_EQ (digest (viaProcess), digest (viaOddBlocks));
    // mono ignores spread and the right-hand network: it differs from the stereo left channel
    auto c = makeEngine (kRate);
    std::vector<float> stereoIn;
    for (float x : in)
        stereoIn.insert (stereoIn.end(), { x, x });
    EXPECT_NE (digest (channel (render (*c, stereoIn, 2, 500), 2, 0)), digest (viaProcess));
}

TEST (ReverbEngine, MultichannelBlocksFoldDownToTheStereoNetworkAndBackOut)
{
    for (int channels : { 4, 5, 6, 8 })
    {
        constexpr int kFrames = 6000;
        const auto in = noise (static_cast<std::size_t> (channels * kFrames), 9);
        // at spread 1 the width stage passes the fold-out unchanged, so the wide block must equal the stereo
        // network fed with the folded-down pair, folded out
        auto wide = makeEngine (kRate), stereo = makeEngine (kRate);
        wide->spreadRamp.init (1.0f);
        stereo->spreadRamp.init (1.0f);
        const auto out = render (*wide, in, channels, 512);

        std::vector<float> pairs;
        for (int n = 0; n < kFrames; ++n)
        {
            Float4 frame[kMaxFoldChannels];
            for (int c = 0; c < channels; ++c)
                frame[c] = splat (in[static_cast<std::size_t> (n * channels + c)]);
            const auto p = foldDown (frame, channels);
            pairs.insert (pairs.end(), { lane (p.left, 0), lane (p.right, 0) });
        }
        const auto wet = render (*stereo, pairs, 2, 512);
        for (int n = 0; n < kFrames; ++n)
        {
            Float4 frame[kMaxFoldChannels];
            foldOut (splat (wet[static_cast<std::size_t> (2 * n)]), splat (wet[static_cast<std::size_t> (2 * n + 1)]),
                     channels, frame);
            for (int c = 0; c < channels; ++c)
                ASSERT_EQ (out[static_cast<std::size_t> (n * channels + c)], lane (frame[c], 0))
                    << channels << " channels, frame " << n << ", channel " << c;
        }
    }
}

TEST (ReverbEngine, PreDelayChangeWaitsForARunningCrossfade)
{
    auto e = makeEngine (kRate);
    render (*e, noise (2 * 8192, 10), 2, 512); // the crossfade of prepare is over
    e->preDelayRamp.setTarget (50.0f);
    render (*e, noise (2 * 100, 11), 2, 100);
    const auto& p = e->getPreDelay();
    EXPECT_FLOAT_EQ (lane (p.tapDelay[p.activeTap], 0), 0.05f * kRate);
    e->preDelayRamp.setTarget (100.0f);
    render (*e, noise (2 * 3900, 12), 2, 100);
    EXPECT_FLOAT_EQ (lane (p.tapDelay[p.activeTap], 0), 0.05f * kRate); // still fading
    render (*e, noise (2 * 200, 13), 2, 100);
    EXPECT_FLOAT_EQ (lane (p.tapDelay[p.activeTap], 0), 0.1f * kRate);
}

TEST (ReverbEngine, PreparingAgainAtTheSameRateKeepsTheSound)
{
    const auto in = noise (2 * 20000, 14);
    auto a = makeEngine (kRate), b = makeEngine (kRate);
    const std::vector<float> first (in.begin(), in.begin() + 20000), second (in.begin() + 20000, in.end());
    const auto a1 = render (*a, first, 2, 512), b1 = render (*b, first, 2, 512);
    a->prepare (kRate);
    EXPECT_EQ (digest (render (*a, second, 2, 512)), digest (render (*b, second, 2, 512)));
}

TEST (ReverbEngine, RefusesUnsupportedChannelCountsAndUnpreparedUse)
{
    auto e = makeEngine (kRate);
    std::vector<float> in (64, 0.5f), out (64, 7.0f);
    for (int channels : { 0, 3, 7, 9, -1 })
    {
        EXPECT_FALSE (e->process (in.data(), out.data(), 4, channels)) << channels;
        for (float x : out)
            ASSERT_EQ (x, 7.0f);
    }
    EXPECT_FALSE (e->process (nullptr, out.data(), 4, 2));

    ReverbEngine unprepared (0, 1, 1000, 0.5f, 0.1f);
    EXPECT_FALSE (unprepared.process (in.data(), out.data(), 4, 2));
    EXPECT_FALSE (unprepared.process (in.data(), out.data(), 4, 1));
    unprepared.prepare (kNaN);
    unprepared.prepare (-48000.0f);
    EXPECT_EQ (unprepared.getSampleRate(), 0.0f);
    EXPECT_EQ (out[0], 7.0f);
}

// Non-finite settings used to reach table and delay indices and crash the host.
TEST (ReverbEngine, IgnoresSettingsThatAreNotFinite)
{
    const auto in = noise (2 * 512 * 40, 15);
    auto clean = makeEngine (kRate), dirty = makeEngine (kRate);
    std::vector<float> a (in.size()), b (in.size());
    for (std::size_t block = 0; block < 40; ++block)
    {
        const std::size_t offset = block * 1024;
        if (block == 10)
            for (auto* e : { clean.get(), dirty.get() })
            {
                e->decayRamp.setTarget (3.0f);
                e->modDepthRamp.setTarget (0.5f);
            }
        if (block >= 12)
        {
            for (auto* ramp : { &dirty->preDelayRamp, &dirty->decayRamp, &dirty->dampingRamp, &dirty->spreadRamp,
                                &dirty->modRateRamp, &dirty->modDepthRamp, &dirty->diffusionRamp, &dirty->mixRamp })
                ramp->setTarget (block % 2 == 0 ? kNaN : std::numeric_limits<float>::infinity());
            dirty->preEqFrequency.value = kNaN;
            dirty->postEqGainDb.value = -std::numeric_limits<float>::infinity();
        }
        clean->process (in.data() + offset, a.data() + offset, 512, 2);
        dirty->process (in.data() + offset, b.data() + offset, 512, 2);
    }
    EXPECT_EQ (digest (a), digest (b));
}

TEST (ReverbEngine, ClampsTypeAndIndexFeedingSettingsToTheirRanges)
{
    struct Case
    {
        int type, applied;
        float modRate, modDepth, preDelayMs;
    };
    for (const Case c : { Case{ 7, 2, 50.0f, 40.0f, 5000.0f }, Case{ -3, 0, -10.0f, -5.0f, -100.0f },
                          Case{ std::numeric_limits<int>::min(), 0, 1e30f, 1e30f, 1e30f } })
    {
        auto e = makeEngine (kRate);
        e->reverbType.value = c.type;
        e->modRateRamp.setTarget (c.modRate);
        e->modDepthRamp.setTarget (c.modDepth);
        e->preDelayRamp.setTarget (c.preDelayMs);
        const auto out = render (*e, noise (2 * 48000, 16), 2, 512);
        EXPECT_EQ (e->getActiveType(), c.applied);
        EXPECT_LE (e->modDepthRamp.target, 1.0f);
        EXPECT_GE (e->modDepthRamp.target, 0.0f);
        for (float x : out)
            ASSERT_TRUE (std::isfinite (x));
    }
}

// One non-finite input sample used to fill every loop with NaN and silence the instance for good.
TEST (ReverbEngine, ANonFiniteInputSilencesOneBlockOnly)
{
    for (float bad : { kNaN, std::numeric_limits<float>::infinity() })
        for (int channels : { 1, 2 })
        {
            auto e = makeEngine (kRate);
            render (*e, noise (static_cast<std::size_t> (channels) * 4096, 17), channels, 512);
            // the bad sample comes out of the 20 ms pre-delay in the third block, which is silenced; the cleared
            // network answers again a pre-delay and a first reflection later
            auto in = noise (static_cast<std::size_t> (channels) * 512 * 8, 18);
            in[static_cast<std::size_t> (channels * 100)] = bad;
            const auto out = render (*e, in, channels, 512);
            const auto blockSize = static_cast<std::size_t> (channels * 512);
            for (std::size_t block = 0; block < 8; ++block)
            {
                double energy = 0.0;
                for (std::size_t i = block * blockSize; i < (block + 1) * blockSize; ++i)
                {
                    ASSERT_TRUE (std::isfinite (out[i]));
                    energy += static_cast<double> (out[i]) * out[i];
                }
                if (block < 3 || block > 4)
                {
                    EXPECT_EQ (energy == 0.0, block == 2) << "block " << block << ", " << channels << " channel(s)";
                }
            }
        }
}

// At 192 kHz type 0's longest comb delay used to read before the start of its line.
TEST (ReverbEngine, LongestCombDelayFitsItsLineAtHighRates)
{
    for (float rate : { 192000.0f, 384000.0f })
    {
        auto e = makeEngine (rate, 0);
        const auto& comb = e->getComb (0, 4);
        EXPECT_LT (std::trunc (lane (comb.delay, 3)), static_cast<float> (comb.size)) << rate;
        for (float x : render (*e, noise (2 * static_cast<std::size_t> (rate / 4), 20), 2, 512))
            ASSERT_TRUE (std::isfinite (x));
    }
}

// Filters designed above half the rate used to turn the output into NaN at 8 kHz.
TEST (ReverbEngine, DefaultSettingsStayFiniteAtLowRates)
{
    for (float rate : { 8000.0f, 11025.0f })
    {
        auto e = makeEngine (rate);
        double energy = 0.0;
        for (float x : render (*e, noise (2 * static_cast<std::size_t> (rate) * 2, 21), 2, 256))
        {
            ASSERT_TRUE (std::isfinite (x));
            energy += static_cast<double> (x) * x;
        }
        EXPECT_GT (energy, 1.0) << rate;
    }
}

TEST (ReverbEngine, RendersBitForBitAsTheStraightforwardEngine)
{
    // Digests of the output of the engine as first written (every tap position worked out per sample, one copy of
    // each line, the combs ticked sample by sample), over every glide, EQ change, type and the silent tail: each
    // speed-up must leave them as they are. They say that something changed, not what: EngineEffectsTests holds
    // what each setting must do to the sound.
    //
    // What they depend on: the order of every float operation in the engine (it is built without fused
    // multiply-adds, SSE2 only) and one function of the C library, sinf, which fills the oscillator table (glibc
    // here); the engine's other sines, cosines, logarithms and exponentials are its own. Another C library, or
    // another glibc whose sinf rounds differently, gives other digests with a sound that is still right.
    //
    // The changes half-way through include some that crossfade (the pre-EQ's new type with its leaps of Q and gain,
    // the post-EQ's bypass), the decay's gain glide and the slower depth glide: the digests were regenerated when
    // those transitions were made smooth, and the steady renders before them did not move.
    //
    // Regenerating them, only for a change meant to alter the sound (say why in its commit message): run
    //   build/tests/engine/engine_tests --gtest_filter='ReverbEngine.RendersBitForBit*'
    // and copy the new digest of each failing case, printed after "new digest", into the table.
    struct Case
    {
        int type, channels;
        std::uint64_t expected;
    };
    for (const Case c : { Case{ 0, 1, 0x79dcd75f0a2773a3ull }, Case{ 0, 2, 0xec314f2748b62208ull },
                          Case{ 1, 1, 0x2ecbef40383e9f9eull }, Case{ 1, 2, 0x34aedf45c1561306ull },
                          Case{ 2, 1, 0xaa434cf73afb761eull }, Case{ 2, 2, 0x0127dfaa3bf5be9full } })
        for (const SimdPath path : { SimdPath::sse2, widestSimdPath() })
        {
            auto e = makeEngine (kRate, c.type);
            e->setSimdPath (path);
            const auto in =
                noise (static_cast<std::size_t> (512 * 23 * c.channels), 7u + static_cast<unsigned> (c.type));
            const auto split = in.begin() + 512 * 3 * c.channels;
            std::uint64_t h = digest ({});
            h = digest (render (*e, std::vector<float> (in.begin(), split), c.channels, 512), h);
            e->preDelayRamp.setTarget (80.0f);
            e->decayRamp.setTarget (4.0f);
            e->dampingRamp.setTarget (3000.0f);
            e->spreadRamp.setTarget (0.2f);
            e->modRateRamp.setTarget (0.9f);
            e->modDepthRamp.setTarget (0.8f);
            e->diffusionRamp.setTarget (0.3f);
            e->mixRamp.setTarget (0.4f);
            e->preEqType.value = 1;
            e->preEqFrequency.value = 500;
            e->preEqQ.value = 2;
            e->preEqGainDb.value = 9;
            e->postEqBypass = true;
            e->postEqFrequency.value = 9000;
            h = digest (render (*e, std::vector<float> (split, in.end()), c.channels, 512), h);
            h = digest (render (*e, std::vector<float> (static_cast<std::size_t> (512 * 30 * c.channels), 0.0f),
                                c.channels, 512),
                        h);
            EXPECT_EQ (h, c.expected) << "type " << c.type << ", " << c.channels << " channel(s), path "
                                      << static_cast<int> (path) << ", new digest 0x" << std::hex << std::setw (16)
                                      << std::setfill ('0') << h << "ull";
        }
}

TEST (ReverbEngine, EveryVectorPathRendersTheSameBytes)
{
    if (widestSimdPath() == SimdPath::sse2)
        GTEST_SKIP() << "this machine runs SSE2 only";
    // Every fold, odd block sizes, glides (the combs then run sample by sample), a type change, a reset and the tail.
    const auto renderOn = [] (SimdPath path, int type, int channels, int block)
    {
        auto e = makeEngine (kRate, type);
        e->setSimdPath (path);
        EXPECT_EQ (e->getSimdPath(), path);
        const auto frames = static_cast<std::size_t> (kRate / 2) * static_cast<std::size_t> (channels);
        auto out = render (*e, noise (frames, 3), channels, block);
        e->decayRamp.setTarget (9.0f);
        e->modDepthRamp.setTarget (1.0f);
        e->reverbType.value = (type + 1) % kReverbTypeCount;
        const auto changed = render (*e, noise (frames, 4), channels, block);
        e->reset();
        const auto tail = render (*e, std::vector<float> (frames, 0.0f), channels, block);
        out.insert (out.end(), changed.begin(), changed.end());
        out.insert (out.end(), tail.begin(), tail.end());
        return digest (out);
    };
    for (int type = 0; type < kReverbTypeCount; ++type)
        for (const int channels : { 2, 5, 8 })
            for (const int block : { 64, 1000 })
                EXPECT_EQ (renderOn (SimdPath::sse2, type, channels, block),
                           renderOn (SimdPath::avx, type, channels, block))
                    << type << ", " << channels << ", " << block;
}

// A decay glided as a time puts the whole rise or fall of the loop gains into its first few samples, where the combs'
// sound switches on or off at once; the gains themselves glide in a straight line and land on the target's exactly.
TEST (ReverbEngine, ADecayChangeGlidesTheLoopGainsInAStraightLineOntoTheTarget)
{
    for (const float target : { 0.0f, 25.0f })
    {
        auto e = makeEngine (kRate, 1);
        auto settled = makeEngine (kRate, 1);
        settled->decayRamp.init (target);
        settled->settleGlides();
        render (*e, noise (2 * 1000, 9), 2, 512);
        const float from = lane (e->getComb (0, 2).decayGain, 1);
        const float to = lane (settled->getComb (0, 2).decayGain, 1);
        e->decayRamp.setTarget (target);
        for (int k = 1; k <= LinearRamp::kLength; ++k)
        {
            render (*e, noise (2, static_cast<unsigned> (k)), 2, 1);
            const float gain = lane (e->getComb (0, 2).decayGain, 1);
            ASSERT_NEAR (gain, from + (to - from) * static_cast<float> (k) / LinearRamp::kLength, 1e-5f) << k;
        }
        EXPECT_EQ (lane (e->getComb (0, 2).decayGain, 1), to);
        EXPECT_EQ (lane (e->getModulatedComb (1).decayGain, 3), lane (settled->getModulatedComb (1).decayGain, 3));
    }
}

TEST (ReverbEngine, AModulationDepthChangeGlidesOverATenthOfASecond)
{
    for (const float rate : { 44100.0f, 96000.0f })
    {
        auto e = makeEngine (rate, 0);
        e->modDepthRamp.setTarget (1.0f);
        const auto glide = static_cast<std::size_t> (std::lround (ReverbEngine::kModDepthGlideSeconds * rate));
        render (*e, noise (2 * (glide - 1), 3), 2, 500);
        EXPECT_TRUE (e->modDepthRamp.isMoving()) << rate;
        render (*e, noise (2, 3), 2, 1);
        EXPECT_FALSE (e->modDepthRamp.isMoving()) << rate;
        EXPECT_EQ (lane (e->modDepthRamp.next(), 0), 1.0f);
    }
}
