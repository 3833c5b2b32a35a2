// State and start-up preset as a host sees them, with the plug-in's preset folders redirected to temporary ones.
#include "HostPresetFiles.h"
#include "ScopedTestEnvironment.h"
#include "TestHost.h"

#include <gtest/gtest.h>

namespace
{
/** Every path below folder, one a line, to say what was created. */
juce::String contentsOf (const juce::File& folder)
{
    juce::String list;
    for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, true))
        list << file.getFullPathName() << "\n";
    return list;
}

class LoadedPluginState : public testing::TestWithParam<TestHost::Format>
{
protected:
    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::String error;
        auto plugin = host.load (GetParam(), 48000.0, 512, error);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    /** Puts a factory "Medium Hall" of "Hall" whose values all equal value into the redirected factory root. */
    void writeFactoryMediumHall (float value) const
    {
        writeFactoryPreset (temp / "factory", "01_Hall", "03_Medium Hall", value);
        ASSERT_TRUE ((temp / "factory/Factory Presets/01_Hall/03_Medium Hall.halvanepreset").existsAsFile());
    }

    /** The plug-in's 26 parameters as the host holds them. */
    static std::vector<float> valuesOf (juce::AudioPluginInstance& plugin)
    {
        std::vector<float> values;
        for (int i = 0; i < pluginParameterCount; ++i)
            values.push_back (plugin.getParameters()[i]->getValue());
        return values;
    }

    TemporaryFolder temp;
    ScopedEnvironmentVariable home{ "HOME", (temp / "home").getFullPathName() };
    ScopedEnvironmentVariable factoryRoot{ "HALVANE_FACTORY_PRESETS_DIR", (temp / "factory").getFullPathName() };
    TestHost host;
};

// With the factory "Medium Hall" current, the state also carries that preset's name hashes.
TEST_P (LoadedPluginState, SavedStateRestoresIdenticallyInAFreshInstance)
{
    writeFactoryMediumHall (0.25f);
    const auto first = load();
    ASSERT_NE (first, nullptr);
    for (int i = 0; i < pluginParameterCount; ++i)
        first->getParameters()[i]->setValue ((float) (i + 1) / 32.0f);
    juce::MemoryBlock saved;
    first->getStateInformation (saved);

    const auto second = load();
    ASSERT_NE (second, nullptr);
    second->setStateInformation (saved.getData(), (int) saved.getSize());

    EXPECT_EQ (valuesOf (*second), valuesOf (*first));
    juce::MemoryBlock again;
    second->getStateInformation (again);
    EXPECT_EQ (again, saved);
}

TEST_P (LoadedPluginState, StartsOnTheFactoryMediumHall)
{
    writeFactoryMediumHall (0.25f);
    const auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (valuesOf (*plugin), std::vector<float> (pluginParameterCount, 0.25f));
}

TEST_P (LoadedPluginState, StartsOnTheBuiltInDefaultWithoutFactoryPresetsAndCreatesNoFolders)
{
    const auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    const auto values = valuesOf (*plugin);
    EXPECT_EQ (values[0], 0.06658865f) << "Pre-Delay";
    EXPECT_EQ (values[17], 0.5f) << "Reverb Type";
    EXPECT_EQ (values[19], 0.89999986f) << "Dry";
    EXPECT_EQ (values[20], 0.7200002f) << "Wet";
    // The plug-in's own folders only: desktop libraries in the host process may keep caches under HOME.
    EXPECT_FALSE ((temp / "home/.config/Ostbrunna").exists()) << contentsOf (temp / "home");
    EXPECT_FALSE ((temp / "factory").exists());
}

/** Counts the value changes the plug-in reports to the host. */
struct ValueChangeCounter : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool) override {}
    int changes = 0;
};

TEST_P (LoadedPluginState, AHostRestoreIsNotEchoedToTheHost)
{
    // A VST 2.x host hears every value the plug-in reports as automation. JUCE's VST3 host refreshes its own copy
    // of every value after a restore, through the same listeners, and the VST3 wrapper drops the plug-in's edits
    // while the host sets its state: there the listeners cannot tell an echo.
    if (GetParam() != TestHost::Format::vst)
        GTEST_SKIP() << "only a VST 2.x host can tell an echo here";

    const auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    for (int i = 0; i < pluginParameterCount; ++i)
        plugin->getParameters()[i]->setValue ((float) (i + 1) / 32.0f);
    TestHost::runMessageLoop (50);

    ValueChangeCounter counter;
    for (auto* parameter : plugin->getParameters())
        parameter->addListener (&counter);
    plugin->setStateInformation (saved.getData(), (int) saved.getSize());
    TestHost::runMessageLoop (50);
    for (auto* parameter : plugin->getParameters())
        parameter->removeListener (&counter);

    EXPECT_EQ (counter.changes, 0);
}

INSTANTIATE_TEST_SUITE_P (Formats, LoadedPluginState, testing::Values (TestHost::Format::vst3, TestHost::Format::vst),
                          [] (const auto& formatInfo)
                          { return TestHost::formatName (formatInfo.param).toStdString(); });
} // namespace
