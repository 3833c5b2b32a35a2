#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>

/** A fresh folder under the system's temporary folder, removed with everything in it at the end of the scope. */
class TemporaryFolder
{
public:
    TemporaryFolder()
        : folder (uniqueFolder())
    {
        folder.createDirectory();
    }

    ~TemporaryFolder() { folder.deleteRecursively(); }

    TemporaryFolder (const TemporaryFolder&) = delete;
    TemporaryFolder& operator= (const TemporaryFolder&) = delete;

    /** The folder itself. */
    const juce::File& get() const noexcept { return folder; }

    /** A path below the folder ("/" separates components). */
    juce::File operator/ (const juce::String& relativePath) const { return folder.getChildFile (relativePath); }

private:
    // Test processes start together under a parallel CTest run; JUCE's temporary names come from a generator seeded
    // by the clock, so two processes could be handed the same folder. The name is drawn from the OS instead.
    static juce::File uniqueFolder()
    {
        std::random_device device;
        const auto name = "halvane-test-" + juce::String::toHexString ((juce::int64) device()) + "-" +
                          juce::String::toHexString ((juce::int64) device());
        return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name);
    }

    juce::File folder;
};

/** Sets an environment variable of this process for the scope, then puts the old value (or its absence) back.
    Plug-in instances read their folders at construction, so a test sets these before creating one. */
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable (const char* variableName, const juce::String& value)
        : name (variableName)
    {
        if (const auto* old = std::getenv (variableName))
            previous = old;
        set (value.toRawUTF8());
    }

    ~ScopedEnvironmentVariable()
    {
        if (previous.has_value())
            set (previous->c_str());
        else
            unset();
    }

    ScopedEnvironmentVariable (const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator= (const ScopedEnvironmentVariable&) = delete;

private:
    void set (const char* value) const
    {
#if JUCE_WINDOWS
        _putenv_s (name.c_str(), value);
#else
        setenv (name.c_str(), value, 1);
#endif
    }

    void unset() const
    {
#if JUCE_WINDOWS
        _putenv_s (name.c_str(), "");
#else
        unsetenv (name.c_str());
#endif
    }

    std::string name;
    std::optional<std::string> previous;
};
