// The loaded plug-in's editor opened and closed again and again while audio runs and parameters are automated,
// with the preset browser opened and closed in between, as a user working in a busy session does. The suite's one
// check that the editor does not leak: the heap readings need a machine without other tests running (a serial
// test).
#include "EditorWindow.h"
#include "HeapUsage.h"
#include "OnScreen.h"
#include "PresetBrowserPlaces.h"
#include "ScopedTestEnvironment.h"
#include "TestHost.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

// Xlib's and windows.h's macros clash with GoogleTest's names: after it.
#include "WindowClicker.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace
{
constexpr int parameterCount = 26;
constexpr int blockSize = 256;

/** A host's audio thread: blocks of noise, about in real time at 48 kHz, with one automated parameter moving
    before each block. Counts the blocks and any output sample that is not finite. */
class AudioThread
{
public:
    explicit AudioThread (juce::AudioPluginInstance& pluginToRun)
        : plugin (pluginToRun)
        , thread ([this] { run(); })
    {
    }

    ~AudioThread()
    {
        stopping = true;
        thread.join();
    }

    AudioThread (const AudioThread&) = delete;
    AudioThread& operator= (const AudioThread&) = delete;

    int getBlocks() const noexcept { return blocks.load(); }
    int getNonFiniteSamples() const noexcept { return nonFinite.load(); }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (11);
        const auto& parameters = plugin.getParameters();

        while (!stopping.load())
        {
            parameters[random.nextInt (parameterCount)]->setValue (random.nextFloat());

            fillWithNoise (buffer, random);

            plugin.processBlock (buffer, midi);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    nonFinite += std::isfinite (buffer.getSample (c, i)) ? 0 : 1;

            ++blocks;
            // 256 samples at 48 kHz last 5.3 ms; a host's callback comes about that often.
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    }

    juce::AudioPluginInstance& plugin;
    std::atomic<bool> stopping{ false };
    std::atomic<int> blocks{ 0 };
    std::atomic<int> nonFinite{ 0 };
    std::thread thread;
};

class EditorEndurance : public testing::TestWithParam<TestHost::Format>
{
protected:
    void SetUp() override
    {
        if (!readyForWindows())
            GTEST_SKIP() << noDisplayReason;

        juce::String error;
        plugin = host.load (GetParam(), 48000.0, blockSize, error);
        ASSERT_NE (plugin, nullptr) << error;
        plugin->prepareToPlay (48000.0, blockSize);
        clicker = std::make_unique<WindowClicker>();
        ASSERT_TRUE (clicker->isOpen());
    }

    void TearDown() override
    {
        if (plugin != nullptr)
            plugin->releaseResources();
    }

    TemporaryFolder temp;
    ScopedEnvironmentVariable home{ "HOME", (temp / "home").getFullPathName() };
    ScopedEnvironmentVariable factoryRoot{ "HALVANE_FACTORY_PRESETS_DIR", (temp / "factory").getFullPathName() };
    TestHost host;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<WindowClicker> clicker;
};

TEST_P (EditorEndurance, FiftyOpeningsWhileAudioRunsWithoutLeaking)
{
    constexpr int rounds = 50;
    // The first rounds fill caches (images, typefaces, X resources) that later rounds reuse.
    constexpr int warmUpRounds = 4;
    std::vector<size_t> readings;

    AudioThread audio (*plugin);

    for (int round = 0; round < rounds; ++round)
    {
        {
            const EditorWindow window (*plugin);
            auto* editor = window.getEditor();
            ASSERT_NE (editor, nullptr) << "round " << round;
            ASSERT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (0, 0, 1000, 429)) << "round " << round;
            // On a busy machine the window may not have painted yet: paint once for certain, so every round fills
            // the same lazily built caches and the first rounds fill them all.
            editor->createComponentSnapshot (editor->getLocalBounds());

            // Every other round the browser opens over the editor and closes again on its dimming plate.
            if (round % 2 == 1)
            {
                const auto windowId = WindowClicker::handleOf (window.getNativeHandle());
                clicker->click (windowId, nameBar);
                TestHost::runMessageLoop (EditorWindow::settleMs);
                editor->createComponentSnapshot (editor->getLocalBounds());
                clicker->click (windowId, plateBelowTheBrowser);
                TestHost::runMessageLoop (EditorWindow::settleMs);
            }
        }

        if (round >= warmUpRounds - 1)
            readings.push_back (settledHeapBytesInUse());
    }

    EXPECT_GT (audio.getBlocks(), rounds);
    EXPECT_EQ (audio.getNonFiniteSamples(), 0);

#if !HALVANE_SANITIZED
    // Under the sanitizers their own allocator keeps the books and LeakSanitizer judges at exit.
    // An editor whose widgets leak grows the heap by 13 kB or more every round. The heap also drifts by a few
    // kilobytes a round, and a cache may grow once by a few hundred: the typical (median) growth per round tells
    // the two apart.
    constexpr long long allowedGrowthPerRound = 8 * 1024;
    const auto median = medianGrowth (readings);
    EXPECT_LT (median, allowedGrowthPerRound) << "the heap grew by " << median << " bytes in a typical round";
#endif
}

INSTANTIATE_TEST_SUITE_P (Formats, EditorEndurance, testing::Values (TestHost::Format::vst3, TestHost::Format::vst),
                          [] (const auto& formatInfo)
                          { return TestHost::formatName (formatInfo.param).toStdString(); });
} // namespace
