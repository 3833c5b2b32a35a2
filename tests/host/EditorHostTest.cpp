// The plug-in's editor as a host opens it: in a window on the display, again and again.
#include "EditorWindow.h"
#include "HeapUsage.h"
#include "OnScreen.h"
#include "TestHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class LoadedEditor : public testing::TestWithParam<TestHost::Format>
{
protected:
    void SetUp() override
    {
        if (!readyForWindows())
            GTEST_SKIP() << noDisplayReason;

        juce::String error;
        plugin = host.load (GetParam(), 48000.0, 512, error);
        ASSERT_NE (plugin, nullptr) << error;
        ASSERT_TRUE (plugin->hasEditor());
    }

    /** Opens the editor in a window, lets it run and paint, closes it; returns its size while open. */
    juce::Rectangle<int> openAndClose()
    {
        const EditorWindow window (*plugin);
        auto* editor = window.getEditor();

        if (editor == nullptr)
            return {};

        // On a busy machine the window may not have painted yet: paint once for certain, so every round fills
        // the same lazily built caches and the first rounds fill them all.
        editor->createComponentSnapshot (editor->getLocalBounds());
        return editor->getLocalBounds();
    }

    TestHost host;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST_P (LoadedEditor, OpensAtItsSizeAndClosesTwentyTimesWithoutLeaking)
{
    constexpr int rounds = 20;
    // The first rounds fill caches (images, typefaces, X resources) that later rounds reuse.
    constexpr int warmUpRounds = 3;
    // An editor whose widgets leak grows the heap by 13 kB or more every round. The heap also drifts by a few
    // kilobytes a round, and on a busy machine a cache may grow once by a few hundred: the typical (median) growth
    // per round tells the two apart.
    constexpr long long allowedGrowthPerRound = 8 * 1024;
    std::vector<size_t> readings;

    for (int round = 0; round < rounds; ++round)
    {
        ASSERT_EQ (openAndClose(), juce::Rectangle<int> (0, 0, 1000, 429)) << "round " << round;

        if (round >= warmUpRounds - 1)
            readings.push_back (settledHeapBytesInUse());
    }

    const auto median = medianGrowth (readings);
    EXPECT_LT (median, allowedGrowthPerRound) << "the heap grew by " << median << " bytes in a typical round";
}

INSTANTIATE_TEST_SUITE_P (Formats, LoadedEditor, testing::Values (TestHost::Format::vst3, TestHost::Format::vst),
                          [] (const auto& formatInfo)
                          { return TestHost::formatName (formatInfo.param).toStdString(); });
} // namespace
