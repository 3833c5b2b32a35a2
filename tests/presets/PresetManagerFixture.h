#pragma once

#include "MouseEvents.h"
#include "PresetManagerController.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

/** The plug-in side of the preset manager, reduced to a state block: what the "plug-in" sounds like now. */
class FakeStateProvider : public PresetManagerController::PresetDataProvider
{
public:
    FakeStateProvider() { host.setSize (1000, 429); }

    juce::MemoryBlock getPresetState() override { return state; }
    void setPresetState (const void* data, int sizeInBytes) override
    {
        state = juce::MemoryBlock (data, (size_t) sizeInBytes);
        ++applied;
    }
    juce::Component* getHostComponent() override { return &host; }

    /** The state a preset save writes and a load or import replaces. */
    juce::MemoryBlock state = makePresetState (0.3f);
    /** How many states were applied. */
    int applied = 0;
    /** Stands for the editor. */
    juce::Component host;
};

/** Stands for the user in front of a file chooser: records what was asked and answers when the test says so. */
class FakeFileChooser
{
public:
    void install (PresetManagerController& controller)
    {
        controller.requestFile =
            [this] (const PresetManagerController::FileRequest& request, PresetManagerController::FileCallback onChosen)
        {
            requests.push_back (request);
            pending = std::move (onChosen);
        };
    }

    /** The user picks file (juce::File() cancels). */
    void choose (const juce::File& file)
    {
        ASSERT_TRUE (pending != nullptr) << "no chooser is open";
        auto onChosen = std::move (pending);
        pending = nullptr;
        onChosen (file);
    }

    std::vector<PresetManagerController::FileRequest> requests;
    PresetManagerController::FileCallback pending;
};

/** A preset library on temporary folders: the factory "Hall" with "Big Hall" (every value 0.5) and "Medium Hall"
    (0.25), the factory "Room" with "Small Room" (0.75), and the user presets "My Take" (0.1) and "Vocal Plate"
    (0.9); "Medium Hall" is current. A controller and its view over it, with a fake provider and file chooser. */
class PresetManagerFixture : public testing::Test
{
protected:
    static bool writePresets (const TemporaryFolder& root)
    {
        const std::pair<const char*, float> files[] = {
            { "factory/Factory Presets/01_Hall/01_Big Hall", 0.5f },
            { "factory/Factory Presets/01_Hall/02_Medium Hall", 0.25f },
            { "factory/Factory Presets/02_Room/01_Small Room", 0.75f },
            { "user/User Presets/My Take", 0.1f },
            { "user/User Presets/Vocal Plate", 0.9f },
        };

        for (const auto& [path, value] : files)
            writePresetFile (root / (juce::String (path) + ".halvanepreset"), value);

        return true;
    }

    /** A preset file as the library writes it, whose state's values all equal value. */
    static void writePresetFile (const juce::File& file, float value)
    {
        auto bytes = makePresetState (value);
        PresetLibrary::addFileHeader (bytes);
        writeBytes (file, bytes);
    }

    static PMRevealButton::Style style()
    {
        return { juce::Font(), 16.0f, juce::Colour (0xeed1d6bf), juce::Colour (0x77d1d6bf) };
    }

    PresetManagerFixture()
    {
        chooser.install (controller);
        view.setBounds (310, 30, 370, 345);
        view.revealButtonClicked();
    }

    /** The value every parameter of the provider's state has (the first one, as the fixtures make them). */
    float stateValue() const
    {
        return provider.state.isEmpty() ? -1.0f : *static_cast<const float*> (provider.state.getData());
    }

    /** The texts of the rows of list. */
    static juce::StringArray rowTexts (PMList& list)
    {
        juce::StringArray texts;
        for (int i = 0; i < list.getNumRows(); ++i)
            texts.add (list.getRow (i).getText());
        return texts;
    }

    juce::File userFile (const juce::String& name) const
    {
        return temp / ("user/User Presets/" + name + ".halvanepreset");
    }

    /** The state a preset file on disk holds, header stripped. */
    static juce::MemoryBlock stateInFile (const juce::File& file)
    {
        const auto state = PresetLibrary::importPresetFile (file);
        return state != nullptr ? *state : juce::MemoryBlock();
    }

    /** Opens the save-as panel and types name into its field, as the user does. */
    PMSaveAs& openSaveAsWithName (const juce::String& name)
    {
        clickAt (view.getPanel().getSaveAsButton(), 30, 12);
        auto& saveAs = view.getSaveAsPanel();
        saveAs.getNameField().setText (name, false);
        saveAs.textEditorTextChanged (saveAs.getNameField());
        return saveAs;
    }

    /** Saves under name with the button the panel offers: Save, or Overwrite for a name it counts as taken. */
    void saveAsWithName (const juce::String& name)
    {
        auto& saveAs = openSaveAsWithName (name);
        auto& button = saveAs.getOverwriteButton().isVisible() ? saveAs.getOverwriteButton() : saveAs.getSaveButton();
        clickAt (button, 20, 12);
    }

    TemporaryFolder temp;
    const bool written = writePresets (temp);
    PresetLibrary library{ AppDataFolder ("Halvane", temp / "factory", temp / "user") };
    const bool selected = library.selectPresetByName ("Hall", "Medium Hall");
    FakeStateProvider provider;
    PresetManagerController controller{ library, &provider, style() };
    PresetManagerView& view = controller.getView();
    FakeFileChooser chooser;

    static constexpr int hall = 0, room = 1, user = 2;
};
