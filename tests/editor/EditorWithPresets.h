#pragma once

#include "EditorFixture.h"
#include "PresetFile.h"
#include "PresetTestSupport.h"

/** An editor over a processor whose preset folders hold: the factory "Hall" with "Big Hall" (every value 0.5) and
    the start-up preset "Medium Hall" (0.25), the factory "Room" with "Small Room" (0.75), and the user presets
    "My Take" (0.1) and "Vocal Plate" (0.9). The files are written before the processor scans its folders. */
class EditorWithPresets : public testing::Test
{
protected:
    static bool writePresets (const TemporaryPresetFolders& presetFolders)
    {
        const struct
        {
            const char* path;
            float value;
        } files[] = {
            { "factory/Factory Presets/01_Hall/01_Big Hall", 0.5f },
            { "factory/Factory Presets/01_Hall/02_Medium Hall", 0.25f },
            { "factory/Factory Presets/02_Room/01_Small Room", 0.75f },
            { "home/.config/Ostbrunna/Halvane/User Presets/My Take", 0.1f },
            { "home/.config/Ostbrunna/Halvane/User Presets/Vocal Plate", 0.9f },
        };

        for (const auto& file : files)
        {
            auto bytes = makePresetState (file.value);
            PresetFile::addFileHeader (bytes);
            writeBytes (presetFolders.temp / (juce::String (file.path) + ".halvanepreset"), bytes);
        }

        return true;
    }

    TemporaryPresetFolders folders;
    const bool written = writePresets (folders);
    ReverbAudioProcessor processor;
    ReverbAudioProcessorEditor editor{ processor };
    PresetManagerView& presetView = editor.getPresetManager().getView();
};
