// Allocation counts of the engine: nothing on the audio path, and at most 4 MiB per instance at 48 kHz.

#include "AllocationCounter.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

using namespace halvane;
using namespace halvane::test;

TEST (EngineResources, TheAudioPathNeverAllocates)
{
    auto e = makeEngine (48000.0f);
    const auto stereo = noise (2 * 512, 1);
    const auto wide = noise (8 * 512, 2);
    std::vector<float> out (wide.size());
    // A copy of the stereo noise with one NaN sample, processed ten times below, so that the
    // handling of a non-finite input is counted too.
    auto bad = stereo;
    bad[3] = std::numeric_limits<float>::quiet_NaN();

    ScopedAllocationCounter counter;
    e->process (stereo.data(), out.data(), 512, 2);
    // Settings change between blocks, so the next process call must take up a new type, ramp
    // targets and EQ settings without allocating.
    e->reverbType.value = 2;
    e->preDelayRamp.setTarget (120.0f);
    e->decayRamp.setTarget (6.0f);
    e->spreadRamp.setTarget (0.1f);
    e->preEqType.value = 0;
    e->postEqBypass = true;
    e->postEqFrequency.value = 800.0f;
    e->process (stereo.data(), out.data(), 512, 2);
    // Eight channels, then one channel over 1024 and 333 frames, so other channel counts and block
    // lengths run under the counter too.
    e->process (wide.data(), out.data(), 512, 8);
    e->process (stereo.data(), out.data(), 1024, 1);
    e->process (stereo.data(), out.data(), 333, 1);
    for (int i = 0; i < 10; ++i)
        e->process (bad.data(), out.data(), 512, 2);
    EXPECT_EQ (counter.count(), 0u);
}

TEST (EngineResources, AnInstanceTakesAtMostFourMebibytesAt48kHz)
{
    makeEngine (44100.0f); // builds the oscillators' shared table once for the process
    for (float rate : { 44100.0f, 48000.0f, 192000.0f })
    {
        std::size_t bytes = 0;
        std::size_t lineBytes = 0;
        {
            ScopedAllocationCounter counter;
            auto e = makeEngine (rate);
            bytes = counter.bytes();
            lineBytes = e->getLineBytes();
        }
        // The engine object plus its lines must account for every byte allocated while making it,
        // so any other allocation fails here.
        EXPECT_EQ (bytes, lineBytes + sizeof (ReverbEngine)) << rate;
        // The 4 MiB cap (4u << 20 = 4,194,304 bytes) is checked only up to 48 kHz; at 192 kHz only
        // the exact total above is.
        if (rate <= 48000.0f)
        {
            EXPECT_LE (bytes, 4u << 20) << rate;
        }
    }
}
