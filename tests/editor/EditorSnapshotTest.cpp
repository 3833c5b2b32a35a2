// The whole editor rendered once, kept as a PNG in the build folder and probed at a few pixels.
#include "EditorFixture.h"
#include "Rendering.h"

namespace
{
constexpr juce::uint32 light = 0xffd1d6bf;
constexpr juce::uint32 dark = 0xff2f2f2f;

class EditorSnapshot : public EditorFixture
{
protected:
    juce::Image snapshot()
    {
        editor->timerCallback();
        auto image = render (*editor);

        const juce::File file (juce::String (HALVANE_ARTEFACT_DIR) + "/editor-snapshot.png");
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat png;
        EXPECT_TRUE (stream.openedOk() && png.writeImageToStream (image, stream)) << file.getFullPathName();
        return image;
    }
};

TEST_F (EditorSnapshot, DrawsTheDefaultStateAtItsPlaces)
{
    const auto image = snapshot();
    ASSERT_EQ (image.getWidth(), 1000);
    ASSERT_EQ (image.getHeight(), 429);

    const struct
    {
        const char* what;
        int x, y;
        juce::uint32 expected;
    } probes[] = {
        { "visualiser disc", 137, 60, dark },
        { "visualiser rim", 47, 113, light },
        { "Damping knob face", 361, 236, dark },
        { "Damping knob rim", 341, 246, light },
        { "middle ring (MEDIUM, the default type)", 401, 107, dark },
        { "Threshold bar", 806, 80, light },
        { "Ducker switch off: dark pill", 731, 59, dark },
        { "Ducker switch off: light thumb at the left", 702, 59, light },
        { "Bypass switch off: light thumb at the left", 765, 408, light },
        { "Pre EQ page button on: dark inner disc", 76, 239, 0xff3b4542 },
        { "Post EQ page button off: light disc", 160, 239, light },
        { "meter at no reduction: unlit segment", 804, 59, dark },
    };

    for (const auto& probe : probes)
        EXPECT_TRUE (isNear (image, probe.x, probe.y, probe.expected))
            << probe.what << ": " << juce::String::toHexString (argbAt (image, probe.x, probe.y));

    // The frame around the level knobs: a dark 1 px line on whole coordinates, darker than the field inside.
    EXPECT_LT (image.getPixelAt (692, 300).getBrightness() + 0.05f, image.getPixelAt (700, 300).getBrightness());
    EXPECT_LT (image.getPixelAt (988, 300).getBrightness() + 0.05f, image.getPixelAt (980, 300).getBrightness());

    // The outer ring belongs to the background, not to the selector.
    EXPECT_NE (argbAt (image, 373, 79), dark);
}
} // namespace
