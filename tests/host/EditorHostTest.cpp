// The plug-in's editor as a host opens it: in a window on the display, again and again.
#include "EditorWindow.h"
#include "TestHost.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <vector>

namespace
{
/** Bytes the process has allocated and not freed; the plug-in shares the host's heap. */
size_t heapBytesInUse()
{
#if JUCE_WINDOWS
    // The C runtime's heap: the plug-in and the host both take their memory from the msvcrt DLL they import.
    size_t used = 0;
    _HEAPINFO entry{};
    while (_heapwalk (&entry) == _HEAPOK)
        if (entry._useflag == _USEDENTRY)
            used += entry._size;
    return used;
#else
    return mallinfo2().uordblks;
#endif
}

/** The heap in use once the message loop has delivered what was queued: on a busy machine repaints and timer
    messages of a closed editor can still be waiting, holding memory that is not a leak. The lowest reading over a
    few slices of the loop leaves out what such messages hold for a moment. */
size_t settledHeapBytesInUse()
{
    constexpr int sliceMs = 20;
    constexpr int slices = 5;
    auto lowest = heapBytesInUse();

    for (int slice = 0; slice < slices; ++slice)
    {
        TestHost::runMessageLoop (sliceMs);
        lowest = std::min (lowest, heapBytesInUse());
    }

    return lowest;
}

class LoadedEditor : public testing::TestWithParam<TestHost::Format>
{
protected:
    void SetUp() override
    {
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            GTEST_SKIP() << "no display: run under xvfb-run";

        TestHost::installTolerantXErrorHandler();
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
    std::vector<long long> growthPerRound;
    auto previous = (long long) 0;

    for (int round = 0; round < rounds; ++round)
    {
        ASSERT_EQ (openAndClose(), juce::Rectangle<int> (0, 0, 1000, 429)) << "round " << round;

        if (round >= warmUpRounds - 1)
        {
            const auto now = (long long) settledHeapBytesInUse();
            if (round >= warmUpRounds)
                growthPerRound.push_back (now - previous);
            previous = now;
        }
    }

    std::sort (growthPerRound.begin(), growthPerRound.end());
    const auto median = growthPerRound[growthPerRound.size() / 2];
    EXPECT_LT (median, allowedGrowthPerRound) << "the heap grew by " << median << " bytes in a typical round";
}

INSTANTIATE_TEST_SUITE_P (Formats, LoadedEditor, testing::Values (TestHost::Format::vst3, TestHost::Format::vst),
                          [] (const auto& formatInfo)
                          { return TestHost::formatName (formatInfo.param).toStdString(); });
} // namespace
