// The reverb's tail as a host sees it through the loaded VST3 and VST plug-ins: the length they report, the sound
// that is left when a host stops processing after it, and word of a change.
#include "LoadedPluginTest.h"

#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// Positions in the plug-in's parameter list, restated from the host's side.
constexpr int decayIndex = 11;
constexpr int dryIndex = 19;
constexpr int bypassIndex = 25;
constexpr double rate = 48000.0;
constexpr int block = 512;
// How long a test waits for word of a changed tail before it gives up: on an idle machine it comes within the tail
// timer's 250 ms.
constexpr int deadlineMs = 10000;

/** Counts the plug-in's calls for the host to read what it shows of it again. */
struct DisplayUpdates : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { ++count; }
    int count = 0;
};

/** A second plug-in, loaded as VST 2.x so that its host hears of each change of its tail: a clock for the tail timers
    of every plug-in in the process, each of which looks at its tail every 250 ms. That a timer sent nothing cannot be
    waited for; word of this plug-in's own changes can. */
class TailTimerClock
{
public:
    explicit TailTimerClock (TestHost& host)
    {
        juce::String error;
        plugin = host.load (TestHost::Format::vst, rate, block, error);
        if (plugin != nullptr)
            plugin->addListener (&updates);
    }

    ~TailTimerClock()
    {
        if (plugin != nullptr)
            plugin->removeListener (&updates);
    }

    bool isLoaded() const { return plugin != nullptr; }

    /** Runs the message loop until this plug-in has told its host of a new tail three times, its Decay moved before
        each; false if one does not arrive in time. Two of its timer's periods lie between the first and the last, so
        the tail timer of every other plug-in has looked at its tail at least once since the call; and what that sent
        went to the host ahead of this plug-in's last word. */
    bool letTailTimersLook()
    {
        for (int tick = 0; tick < 3; ++tick)
        {
            const auto before = updates.count;
            longer = !longer;
            plugin->getParameters()[decayIndex]->setValue (longer ? 0.6f : 0.3f);
            if (!TestHost::runMessageLoopUntil ([&] { return updates.count > before; }, deadlineMs))
                return false;
        }
        return true;
    }

private:
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    DisplayUpdates updates;
    bool longer = false;
};

class LoadedPluginTail : public LoadedPluginTest
{
protected:
    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        plugin->processBlock (buffer, midi);
    }

    /** The loudest sample of the second after a short burst (a drum hit: 2 ms of full-scale noise, about 15 dB
        more energy than a full-scale impulse) and the reported tail after it. */
    float leftAfterTheReportedTail()
    {
        plugin->prepareToPlay (rate, block);
        auto burst = noise (2, block, 100);
        burst.applyGain (2.0f);
        burst.clear (96, block - 96);
        process (burst);
        const auto tailBlocks = (int) std::ceil (plugin->getTailLengthSeconds() * rate / block);
        juce::AudioBuffer<float> buffer (2, block);
        for (int i = 0; i < tailBlocks; ++i)
        {
            buffer.clear();
            process (buffer);
        }
        float loudest = 0.0f;
        for (int i = 0; i < (int) rate / block; ++i)
        {
            buffer.clear();
            process (buffer);
            loudest = std::max (loudest, buffer.getMagnitude (0, block));
        }
        return loudest;
    }
};

TEST_P (LoadedPluginTail, NothingAudibleIsLeftAfterTheReportedTail)
{
    // The start-up sound, then its longest decay.
    for (const float decay : { -1.0f, 1.0f })
    {
        if (decay >= 0.0f)
            plugin->getParameters()[decayIndex]->setValue (decay);
        const auto tail = plugin->getTailLengthSeconds();
        EXPECT_GT (tail, decay >= 0.0f ? 25.0 : 1.8);
        EXPECT_LT (tail, decay >= 0.0f ? 45.0 : 4.0);
        EXPECT_LT (leftAfterTheReportedTail(), 1.0e-5f) << "decay " << decay; // -100 dBFS
    }
}

TEST_P (LoadedPluginTail, BothFormatsReportTheSameTailAndFollowDecay)
{
    // JUCE's hosting reads VST3's getTailSamples and VST 2.x's effGetTailSize, in samples at the host's rate.
    TestHost otherHost;
    juce::String error;
    const auto other = otherHost.load (isVst3() ? TestHost::Format::vst : TestHost::Format::vst3, rate, block, error);
    ASSERT_NE (other, nullptr) << error;
    for (const float decay : { 0.0f, 0.3f, 1.0f })
    {
        plugin->getParameters()[decayIndex]->setValue (decay);
        other->getParameters()[decayIndex]->setValue (decay);
        EXPECT_NEAR (plugin->getTailLengthSeconds(), other->getTailLengthSeconds(), 1.0 / rate) << decay;
    }
    const auto longest = plugin->getTailLengthSeconds();
    plugin->getParameters()[decayIndex]->setValue (0.3f);
    EXPECT_LT (plugin->getTailLengthSeconds(), 0.5 * longest);
    // The host's bypass leaves the tail as it is (the reverb keeps running under it).
    const auto before = plugin->getTailLengthSeconds();
    plugin->getParameters()[bypassIndex]->setValue (1.0f);
    EXPECT_EQ (plugin->getTailLengthSeconds(), before);
}

TEST_P (LoadedPluginTail, AChangedTailReachesAVst2HostAsADisplayUpdate)
{
    DisplayUpdates updates;
    plugin->addListener (&updates);
    TailTimerClock clock (host);
    ASSERT_TRUE (clock.isLoaded());
    // Whatever the plug-ins' start sent has arrived.
    ASSERT_TRUE (clock.letTailTimersLook());
    const auto settled = updates.count;

    // Dry does not move the tail: nothing to tell.
    plugin->getParameters()[dryIndex]->setValue (0.2f);
    ASSERT_TRUE (clock.letTailTimersLook());
    EXPECT_EQ (updates.count, settled);

    // A longer decay does. JUCE 7.0.5's VST3 wrapper has no way to say so (VST3 hosts ask getTailSamples again
    // when they set up processing); its VST 2.x wrapper calls audioMasterUpdateDisplay.
    plugin->getParameters()[decayIndex]->setValue (0.5f);
    if (isVst3())
    {
        ASSERT_TRUE (clock.letTailTimersLook());
        EXPECT_EQ (updates.count, settled);
    }
    else
    {
        EXPECT_TRUE (TestHost::runMessageLoopUntil ([&] { return updates.count > settled; }, deadlineMs));
    }
    plugin->removeListener (&updates);
}

INSTANTIATE_TEST_SUITE_P (Formats, LoadedPluginTail, testing::Values (TestHost::Format::vst3, TestHost::Format::vst),
                          formatTestName);
} // namespace
