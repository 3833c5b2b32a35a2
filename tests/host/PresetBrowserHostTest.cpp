// The preset browser of the loaded plug-in, worked with the mouse in its real window: button events sent to the
// plug-in's own window (X events on Linux, window messages on Windows) at the places the editor's layout gives the
// name bar, the rows and the dimming plate.
#include "EditorWindow.h"
#include "HostPresetFiles.h"
#include "OnScreen.h"
#include "PresetBrowserPlaces.h"
#include "ScopedTestEnvironment.h"
#include "TestHost.h"

#include <gtest/gtest.h>

// Xlib's and windows.h's macros clash with GoogleTest's names: after it.
#include "WindowClicker.h"

#include <cstring>

namespace
{
/** The state the plug-in itself wrote, taken out of the host's wrapping (a VST3 host keeps it in XML). */
juce::MemoryBlock pluginOwnState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);

    if (const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize()))
        if (const auto* component = xml->getChildByName ("IComponent"))
        {
            juce::MemoryBlock inner;
            if (inner.fromBase64Encoding (component->getAllSubText()))
                return inner;
        }

    return state;
}

/** True when the plug-in's state holds a run of its 26 parameter values all equal to value. */
bool stateHoldsAllValues (juce::AudioPluginInstance& plugin, float value)
{
    const auto state = pluginOwnState (plugin);
    constexpr size_t runBytes = pluginParameterCount * sizeof (float);
    juce::MemoryOutputStream run;
    for (int i = 0; i < pluginParameterCount; ++i)
        run.writeFloat (value);

    for (size_t offset = 0; offset + runBytes <= state.getSize(); ++offset)
        if (std::memcmp (state.begin() + offset, run.getData(), runBytes) == 0)
            return true;

    return false;
}

/** True when the host's own copy of each of the 26 parameter values equals value (a VST3 host keeps one, fed by
    the plug-in's edits; a VST 2.x host asks the plug-in). */
bool hostHoldsAllValues (juce::AudioPluginInstance& plugin, float value)
{
    const auto& parameters = plugin.getParameters();
    for (int i = 0; i < pluginParameterCount; ++i)
        if (parameters[i]->getValue() != value)
            return false;
    return true;
}

class LoadedPresetBrowser : public testing::TestWithParam<TestHost::Format>
{
protected:
    void SetUp() override
    {
        if (!readyForWindows())
            GTEST_SKIP() << noDisplayReason;
#if JUCE_WINDOWS
        // Under Wine, clicks posted to the plug-in's window are dropped now and then on a busy machine (a round's
        // load or the closing click does not arrive), so the result would depend on the machine's load. The
        // browser's load reaching the host is the same code on both platforms and is checked on Linux.
        GTEST_SKIP() << "posted clicks are not reliable under Wine";
#endif

        writeFactoryPreset (temp / "factory", "01_Hall", "01_Big Hall", 0.5f);
        writeFactoryPreset (temp / "factory", "01_Hall", "02_Medium Hall", 0.25f);
        juce::String error;
        plugin = host.load (GetParam(), 48000.0, 512, error);
        ASSERT_NE (plugin, nullptr) << error;
        clicker = std::make_unique<WindowClicker>();
        ASSERT_TRUE (clicker->isOpen());
    }

    TemporaryFolder temp;
    ScopedEnvironmentVariable home{ "HOME", (temp / "home").getFullPathName() };
    ScopedEnvironmentVariable factoryRoot{ "HALVANE_FACTORY_PRESETS_DIR", (temp / "factory").getFullPathName() };
    TestHost host;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<WindowClicker> clicker;
};

TEST_P (LoadedPresetBrowser, LoadsPresetsByClickingTheirRowsAndClosesOnThePlate)
{
    ASSERT_TRUE (stateHoldsAllValues (*plugin, 0.25f)) << "starts on Medium Hall";
    ASSERT_TRUE (hostHoldsAllValues (*plugin, 0.25f));
    const EditorWindow window (*plugin);
    ASSERT_NE (window.getEditor(), nullptr);
    const auto windowId = WindowClicker::handleOf (window.getNativeHandle());
    ASSERT_TRUE (TestHost::runMessageLoopUntil ([&] { return clicker->reachesPlugin (windowId, nameBar); }, 10000))
        << "the plug-in's window never showed under the name bar";

    // Open, load a preset, close; twice. A browser that did not close would take the next click on the name bar as
    // a press on its plate, and the row click after it would land on the editor's own widgets instead.
    const struct
    {
        int row;
        float value;
    } rounds[] = { { 0, 0.5f }, { 1, 0.25f } };

    for (const auto& round : rounds)
    {
        clicker->click (windowId, nameBar);
        clicker->click (windowId, presetRow (round.row));
        EXPECT_TRUE (TestHost::runMessageLoopUntil ([&] { return stateHoldsAllValues (*plugin, round.value); }, 2000))
            << round.row;
        // The host hears of the load: its view of every parameter is the preset's.
        EXPECT_TRUE (hostHoldsAllValues (*plugin, round.value)) << round.row;
        clicker->click (windowId, plateBelowTheBrowser);
    }

    // Closed, the place of the first row belongs to the reverb type selector again: a click there changes the
    // state, and not to Big Hall's.
    clicker->click (windowId, presetRow (0));
    EXPECT_TRUE (TestHost::runMessageLoopUntil ([&] { return !stateHoldsAllValues (*plugin, 0.25f); }, 2000));
    EXPECT_FALSE (stateHoldsAllValues (*plugin, 0.5f));
}

INSTANTIATE_TEST_SUITE_P (Formats, LoadedPresetBrowser, testing::Values (TestHost::Format::vst3, TestHost::Format::vst),
                          [] (const auto& formatInfo)
                          { return TestHost::formatName (formatInfo.param).toStdString(); });
} // namespace
