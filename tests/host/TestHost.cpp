/*
 * Loads the built plug-in through JUCE's own hosting classes: pluginFile finds the binary (an
 * environment override first, else the build path as this process sees it), describe asks the
 * matching format for its description, and load turns that into a prepared instance or an error
 * text. The constructor's order of formats matters, because describe takes index 0 for VST3 and 1
 * for VST. runMessageLoopUntil polls a condition between 20 ms dispatch slices, so a wait ends as
 * soon as the condition holds.
 */
#include "TestHost.h"

TestHost::TestHost()
{
    formatManager.addFormat (new juce::VST3PluginFormat());
    formatManager.addFormat (new juce::VSTPluginFormat());
}

juce::File TestHost::pluginFile (Format format)
{
    const auto* overrideName = format == Format::vst3 ? "HALVANE_TEST_VST3" : "HALVANE_TEST_VST";
    const auto overridden = juce::SystemStats::getEnvironmentVariable (overrideName, {});

    if (overridden.isNotEmpty())
        return juce::File (overridden);

    const auto built = fileOnBuildMachine (format == Format::vst3 ? HALVANE_VST3_PATH : HALVANE_VST_PATH);

#if JUCE_WINDOWS
    // JUCE's Windows VST3 host opens the module inside the bundle rather than the bundle folder.
    if (format == Format::vst3)
        return built.getChildFile ("Contents/x86_64-win").getChildFile (built.getFileName());
#endif

    return built;
}

juce::File TestHost::fileOnBuildMachine (const juce::String& path)
{
#if JUCE_WINDOWS
    // The Windows build is cross-built and run under Wine, which shows the build machine's root as drive Z:.
    return juce::File ("Z:" + path);
#else
    return juce::File (path);
#endif
}

juce::String TestHost::formatName (Format format)
{
    return format == Format::vst3 ? "VST3" : "VST";
}

juce::PluginDescription TestHost::describe (Format format)
{
    // Index 0 is the VST3 format and 1 the VST format, in the order the constructor added them.
    auto* pluginFormat = formatManager.getFormat (format == Format::vst3 ? 0 : 1);
    juce::OwnedArray<juce::PluginDescription> found;
    pluginFormat->findAllTypesForFile (found, pluginFile (format).getFullPathName());
    // With no type found, an empty description comes back; load tells this by its empty
    // fileOrIdentifier.
    return found.isEmpty() ? juce::PluginDescription() : *found.getFirst();
}

std::unique_ptr<juce::AudioPluginInstance> TestHost::load (Format format, double sampleRate, int blockSize,
                                                           juce::String& error)
{
    const auto description = describe (format);

    if (description.fileOrIdentifier.isEmpty())
    {
        error = "no plug-in found in " + pluginFile (format).getFullPathName();
        return nullptr;
    }

    return formatManager.createPluginInstance (description, sampleRate, blockSize, error);
}

void TestHost::runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool TestHost::runMessageLoopUntil (const std::function<bool()>& done, int timeoutMs)
{
    constexpr int sliceMs = 20;
    const auto start = juce::Time::getMillisecondCounter();
    // The counter is unsigned, so the difference stays right even if the counter wraps between
    // start and now.
    while (!done() && (int) (juce::Time::getMillisecondCounter() - start) < timeoutMs)
        runMessageLoop (sliceMs);
    // Asked once more, so a condition that came true during the last slice still counts as
    // success.
    return done();
}
