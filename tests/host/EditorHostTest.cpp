// The plug-in's editor as a host opens it: in a window on the display, a few times. (The editor endurance run opens
// it fifty times and checks the heap.)
#include "EditorWindow.h"
#include "OnScreen.h"
#include "TestHost.h"

#include <gtest/gtest.h>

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

        // On a busy machine the window may not have painted yet: paint once for certain.
        editor->createComponentSnapshot (editor->getLocalBounds());
        return editor->getLocalBounds();
    }

    TestHost host;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST_P (LoadedEditor, OpensAtItsSizeAndClosesAgainAndAgain)
{
    constexpr int rounds = 3;

    for (int round = 0; round < rounds; ++round)
        ASSERT_EQ (openAndClose(), juce::Rectangle<int> (0, 0, 1000, 429)) << "round " << round;
}

INSTANTIATE_TEST_SUITE_P (Formats, LoadedEditor, testing::Values (TestHost::Format::vst3, TestHost::Format::vst),
                          [] (const auto& formatInfo)
                          { return TestHost::formatName (formatInfo.param).toStdString(); });
} // namespace
