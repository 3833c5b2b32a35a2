// The whole editor rendered once, kept as a PNG in the build folder and probed at a few pixels.
#include "EditorFixture.h"
#include "PixelProbes.h"
#include "Rendering.h"

namespace
{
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

    // The probes shared with the Windows build's screenshot of the loaded plug-in's editor.
    juce::StringArray errors;
    const auto probes = readPixelProbes (juce::File (HALVANE_EDITOR_PROBES), errors);
    ASSERT_TRUE (errors.isEmpty()) << errors.joinIntoString ("\n");
    ASSERT_FALSE (probes.empty());
    const auto failures = failedPixelProbes (image, probes);
    EXPECT_TRUE (failures.isEmpty()) << failures.joinIntoString ("\n");

    // The frame around the level knobs: a dark 1 px line on whole coordinates, darker than the field inside.
    EXPECT_LT (image.getPixelAt (692, 300).getBrightness() + 0.05f, image.getPixelAt (700, 300).getBrightness());
    EXPECT_LT (image.getPixelAt (988, 300).getBrightness() + 0.05f, image.getPixelAt (980, 300).getBrightness());

    // The outer ring belongs to the background, not to the selector.
    EXPECT_NE (argbAt (image, 373, 79), dark);
}
} // namespace
