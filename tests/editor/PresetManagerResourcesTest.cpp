// The preset browser's directly referenced pictures (stored at twice their drawn size) and typefaces.
#include <PresetManagerResources.h>
#include <gtest/gtest.h>

#include <juce_graphics/juce_graphics.h>

namespace
{
// Pairs a resource identifier with the size the view draws it at. The stored image must be exactly
// twice that size on each axis.
struct DrawnPicture
{
    const char* identifier;
    int drawnWidth;
    int drawnHeight;
};

// The resource count test checks this list's size plus the two typefaces against
// namedResourceListSize. A picture added to the resources without an entry here makes that test
// fail.
const std::vector<DrawnPicture> pictures{
    { "pm_frame_top_left_png", 16, 16 },
    { "pm_frame_top_png", 16, 16 },
    { "pm_frame_top_right_png", 16, 16 },
    { "pm_frame_left_png", 16, 16 },
    { "pm_frame_centre_png", 16, 16 },
    { "pm_frame_right_png", 16, 16 },
    { "pm_frame_bottom_left_png", 16, 16 },
    { "pm_frame_bottom_png", 16, 16 },
    { "pm_frame_bottom_right_png", 16, 16 },
    { "pm_caption_category_png", 41, 7 },
    { "pm_caption_preset_png", 30, 7 },
    { "pm_caption_preset_name_png", 53, 7 },
    { "pm_trash_png", 18, 18 },
    { "pm_trash_pressed_png", 18, 18 },
    { "pm_save_png", 53, 24 },
    { "pm_save_pressed_png", 53, 24 },
    { "pm_save_disabled_png", 53, 24 },
    { "pm_save_as_png", 72, 24 },
    { "pm_save_as_pressed_png", 72, 24 },
    { "pm_import_png", 60, 24 },
    { "pm_import_pressed_png", 60, 24 },
    { "pm_export_png", 68, 24 },
    { "pm_export_pressed_png", 68, 24 },
    { "pm_cancel_png", 48, 24 },
    { "pm_cancel_pressed_png", 48, 24 },
    { "pm_confirm_save_png", 56, 24 },
    { "pm_confirm_save_pressed_png", 56, 24 },
    { "pm_confirm_save_disabled_png", 56, 24 },
    { "pm_overwrite_png", 56, 24 },
    { "pm_overwrite_pressed_png", 56, 24 },
    { "pm_delete_png", 48, 24 },
    { "pm_delete_pressed_png", 48, 24 },
};

// getNamedResource fills size through its reference argument. loadFrom gives an invalid Image when
// the bytes don't decode, which the ASSERT below catches.
juce::Image decode (const char* identifier)
{
    int size = 0;
    const auto* data = PresetManagerResources::getNamedResource (identifier, size);
    return juce::ImageFileFormat::loadFrom (data, (size_t) size);
}
} // namespace

TEST (PresetManagerResources, EveryPictureIsTwiceItsDrawnSize)
{
    for (const auto& picture : pictures)
    {
        const auto image = decode (picture.identifier);
        // ASSERT stops the test at the first picture that doesn't decode, before the size checks
        // read an empty image.
        ASSERT_TRUE (image.isValid()) << picture.identifier;
        EXPECT_EQ (image.getWidth(), 2 * picture.drawnWidth) << picture.identifier;
        EXPECT_EQ (image.getHeight(), 2 * picture.drawnHeight) << picture.identifier;
    }

    EXPECT_EQ (PresetManagerResources::namedResourceListSize, (int) pictures.size() + 2); // and the two typefaces
}

TEST (PresetManagerResources, FrameSlicesPutTheBorderWhereTheViewExpectsIt)
{
    // The border is the 23rd and 24th pixel from the outer edge, the body starts at the 25th.
    const auto topLeft = decode ("pm_frame_top_left_png");
    const auto centre = decode ("pm_frame_centre_png");
    // The coordinates are in stored pixels, twice the drawn ones, so column 31 is the last column
    // of the 32-pixel slice. Rows 22 and 23 are the border, row 24 starts the body, and row 0 is
    // transparent. These are the border and body colours the preset browser snapshot probes.
    EXPECT_EQ (topLeft.getPixelAt (31, 22).getARGB(), 0xff343434u);
    EXPECT_EQ (topLeft.getPixelAt (31, 23).getARGB(), 0xff343434u);
    EXPECT_EQ (topLeft.getPixelAt (31, 24).getARGB(), 0xff202020u);
    EXPECT_EQ (topLeft.getPixelAt (31, 0).getAlpha(), 0);
    // The centre slice is the body colour throughout; it is sampled at its middle, (16, 16) in the
    // 32 × 32 stored image.
    EXPECT_EQ (centre.getPixelAt (16, 16).getARGB(), 0xff202020u);
}

TEST (PresetManagerResources, TypefacesAreOverpassRegularAndSemiBold)
{
    const std::vector<std::tuple<const char*, int, const char*>> typefaces{
        { PresetManagerResources::OverpassRegular_ttf, PresetManagerResources::OverpassRegular_ttfSize, "Regular" },
        { PresetManagerResources::OverpassSemiBold_ttf, PresetManagerResources::OverpassSemiBold_ttfSize, "SemiBold" },
    };

    for (const auto& [data, size, style] : typefaces)
    {
        // The typeface is built straight from the embedded bytes; nullptr means they could not be
        // read as a font.
        const auto typeface = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
        ASSERT_NE (typeface, nullptr) << style;
        // Both files must report the same family name and differ only in the style string.
        EXPECT_EQ (typeface->getName(), "Overpass");
        EXPECT_EQ (typeface->getStyle(), style);
    }
}
