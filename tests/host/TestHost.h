#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <ostream>

/** A minimal plug-in host for tests: loads the built Halvane VST3 bundle or VST library by path through
    JUCE's own hosting classes, the way a real host does, never by linking the processor. Message thread. */
class TestHost
{
public:
    enum class Format
    {
        vst3,
        vst
    };

    TestHost();

    /** Path of the built plug-in of a format (overridable with HALVANE_TEST_VST3 / HALVANE_TEST_VST). */
    static juce::File pluginFile (Format format);

    /** A file of the build machine, named by its absolute path there, as this process sees it. */
    static juce::File fileOnBuildMachine (const juce::String& path);

    /** Readable name of a format, for test output. */
    static juce::String formatName (Format format);

    /** The description the format reports for the built plug-in; fails the calling test when there is none. */
    juce::PluginDescription describe (Format format);

    /** Loads a fresh instance, prepared for the given rate and block size; null (with a reason) on failure. */
    std::unique_ptr<juce::AudioPluginInstance> load (Format format, double sampleRate, int blockSize,
                                                     juce::String& error);

    /** Dispatches the message loop's events for the given time: timers, window events and the plug-in's
        own run-loop work, as a host's idle time would. Message thread. */
    static void runMessageLoop (int milliseconds);

    /** Runs the message loop in short slices until done() holds or timeoutMs have passed; returns done(). A test
        that waits for the plug-in's timers or messages waits this way, so a busy machine only makes it slower.
        Message thread. */
    static bool runMessageLoopUntil (const std::function<bool()>& done, int timeoutMs);

private:
    juce::AudioPluginFormatManager formatManager;
};

/** Prints a format by name in test output. */
inline void PrintTo (TestHost::Format format, std::ostream* stream)
{
    *stream << TestHost::formatName (format);
}
