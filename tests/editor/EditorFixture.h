#pragma once

#include "ReverbAudioProcessorEditor.h"
#include "ScopedTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

/** Records what the host would hear from the processor: value changes and change gestures. */
class HostRecorder : public juce::AudioProcessorListener
{
public:
    struct Event
    {
        std::string what;
        int index = -1;
        float value = 0.0f;
    };

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override
    {
        events.push_back ({ "value", index, newValue });
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.push_back ({ "begin", index });
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.push_back ({ "end", index });
    }

    /** The events as "begin 12, value 12, end 12". */
    std::string sequence() const
    {
        std::string text;
        for (const auto& event : events)
            text += (text.empty() ? "" : ", ") + event.what + " " + std::to_string (event.index);
        return text;
    }

    std::vector<Event> events;
};

/** The plug-in's preset folders redirected to a fresh temporary folder for as long as it lives; instances made
    meanwhile read (and write) only there. */
struct TemporaryPresetFolders
{
    TemporaryFolder temp;
    ScopedEnvironmentVariable home{ "HOME", (temp / "home").getFullPathName() };
    ScopedEnvironmentVariable factoryRoot{ "HALVANE_FACTORY_PRESETS_DIR", (temp / "factory").getFullPathName() };
};

/** A processor on temporary preset folders with its editor open, and a recorder of what reaches the host. */
class EditorFixture : public testing::Test
{
protected:
    EditorFixture() { processor.addListener (&host); }
    ~EditorFixture() override { processor.removeListener (&host); }

    /** The children of the editor of one type, in z-order (back to front). */
    template <typename Type>
    std::vector<Type*> childrenOfType() const
    {
        std::vector<Type*> found;
        for (auto* child : editor->getChildren())
            if (auto* typed = dynamic_cast<Type*> (child))
                found.push_back (typed);
        return found;
    }

    /** The label child showing text, or null. */
    juce::Label* labelWithText (const juce::String& text) const
    {
        for (auto* label : childrenOfType<juce::Label>())
            if (label->getText() == text)
                return label;
        return nullptr;
    }

    /** Sets a parameter as host automation does. */
    void automate (int index, float normalisedValue)
    {
        processor.getParameters()[index]->setValueNotifyingHost (normalisedValue);
    }

    float parameterValue (int index) const { return processor.getParameters()[index]->getValue(); }

    TemporaryPresetFolders folders;
    ReverbAudioProcessor processor;
    HostRecorder host;
    std::unique_ptr<ReverbAudioProcessorEditor> editor = std::make_unique<ReverbAudioProcessorEditor> (processor);
};
