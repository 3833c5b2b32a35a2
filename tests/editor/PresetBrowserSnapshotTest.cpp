// The editor with the preset browser open over it, rendered once, kept as a PNG in the build folder and probed.
#include "EditorWithPresets.h"
#include "MouseEvents.h"
#include "Snapshot.h"

namespace
{
class PresetBrowserSnapshot : public EditorWithPresets
{
};

TEST_F (PresetBrowserSnapshot, DrawsTheOpenBrowserOverTheDimmedEditor)
{
    editor.timerCallback();
    const auto closed = render (editor);

    clickAt (presetView.getNameBar(), 160, 15);
    clickAt (presetView.getCategoriesList().getRow (2), 40, 12); // User Presets
    clickAt (presetView.getPresetsList().getRow (1), 40, 12);    // Vocal Plate
    editor.timerCallback();
    const auto open = snapshotToFile (editor, "preset-browser-snapshot");

    const struct
    {
        const char* what;
        int x, y;
        juce::uint32 expected;
    } probes[] = {
        { "frame border, 11 px inside the view", 321, 230, 0xff343434 },
        { "frame body beside the lists", 325, 230, 0xff202020 },
        { "header strip below the buttons", 480, 79, 0xff141414 },
        { "categories list backing below its rows", 360, 330, 0xff2b2b2b },
        { "selected category (User Presets)", 450, 161, 0xff555555 },
        { "selected preset (Vocal Plate)", 600, 137, 0xff555555 },
    };

    for (const auto& probe : probes)
        EXPECT_TRUE (isNear (open, probe.x, probe.y, probe.expected, 6))
            << probe.what << ": " << juce::String::toHexString (argbAt (open, probe.x, probe.y));

    // The plate dims the editor around the browser, the name bar included.
    for (const auto& [x, y] : { std::pair{ 100, 100 }, std::pair{ 900, 300 }, std::pair{ 486, 407 } })
        EXPECT_LT (open.getPixelAt (x, y).getBrightness(), closed.getPixelAt (x, y).getBrightness() * 0.5f + 0.01f)
            << x << ", " << y;
}
} // namespace
