/*
 * Generates the preset browser's pictures, each stored at twice its drawn size. The nine frame
 * slices are computed pixel by pixel rather than drawn. Each pixel of a virtual 96 x 96 canvas is
 * coloured from signed distances to a rounded box, giving a two-pixel border, an inner body and a
 * shadow that is stronger below than above. Each slice takes its own 32 x 32 window of that
 * canvas. The three captions share one letter size worked out across all of them, and the
 * trash-can pictures are one stroked path in two colours.
 */
#include "PresetManagerArt.h"

#include "SoftShadow.h"

namespace art
{
namespace
{
// The nine frame slices cut one 96 x 96 pixel picture of a framed box into 32 x 32 pieces; the browser draws
// each at 16 x 16 and stretches the edges and the centre.
constexpr int slicePixels = 32;
// 16 units at the doubled scale is 32 pixels, the slice's pixel size.
constexpr int sliceUnits = 16;
constexpr float boxInsetPixels = 22.0f; // the border is the 23rd and 24th pixel from the outer edge
constexpr float borderPixels = 2.0f;
constexpr float cornerRadiusPixels = 5.0f;
constexpr float shadowSpreadPixels = 22.0f;
const juce::Colour frameBody{ 0xff202020 };
const juce::Colour frameBorder{ 0xff343434 };

// Peak shadow alpha next to the box: light above, heavier at the sides, heaviest below.
constexpr float shadowAbove = 25.0f / 255.0f;
constexpr float shadowSides = 59.0f / 255.0f;
constexpr float shadowBelow = 94.0f / 255.0f;

const juce::Colour captionColour{ 0xffbbbbbb };
constexpr float captionHeightUnits = 7.0f;
constexpr float captionKerning = 0.06f;

const juce::Colour trashColour{ 0xffc44343 };
const juce::Colour trashPressedColour{ 0xffe70c0c };
constexpr int trashUnits = 18;

float coverage (float signedDistance)
{
    // Anti-aliasing ramp one pixel wide: distance 0 (on the edge) gives 0.5, half a pixel inside
    // (-0.5) gives 1, and half a pixel outside (+0.5) gives 0.
    return juce::jlimit (0.0f, 1.0f, 0.5f - signedDistance);
}

float shadowPeak (juce::Point<float> pixel, juce::Rectangle<float> box)
{
    // getConstrainedPoint clamps to the sharp-cornered box, so away is zero for any pixel inside
    // it and otherwise points from the nearest box point to the pixel.
    const auto away = pixel - box.getConstrainedPoint (pixel);
    const auto length = away.getDistanceFromOrigin();

    // Inside the box there is no direction, so the side strength is used.
    if (length <= 0.0f)
        return shadowSides;

    // vertical is the direction's y component, from -1 straight above to 1 straight below.
    // Straight below gives shadowBelow. Forty-five degrees below gives about 0.707, so the alpha
    // is about (59 + 0.707 × 35) / 255 ≈ 84 / 255.
    const auto vertical = away.y / length;
    return vertical < 0.0f ? juce::jmap (-vertical, shadowSides, shadowAbove)
                           : juce::jmap (vertical, shadowSides, shadowBelow);
}

juce::Colour framePixel (juce::Point<float> pixel)
{
    // The canvas is the 3 x 3 slices, 96 pixels square, so the box runs from 22 to 74: 52 pixels
    // on each side.
    constexpr auto canvas = (float) (3 * slicePixels);
    const juce::Rectangle<float> box{ boxInsetPixels, boxInsetPixels, canvas - 2.0f * boxInsetPixels,
                                      canvas - 2.0f * boxInsetPixels };
    const auto outer = distanceToRoundedRectangle (box, cornerRadiusPixels) (pixel);
    // Shrinking both the box and the radius by the border width keeps the inner corners concentric
    // with the outer ones, so the border stays two pixels wide around the bends.
    const auto inner =
        distanceToRoundedRectangle (box.reduced (borderPixels), cornerRadiusPixels - borderPixels) (pixel);

    // juce::Colour::overlaidWith rounds even when the top colour is transparent, so only cover what is covered.
    const auto over = [] (juce::Colour below, juce::Colour above)
    { return above.getAlpha() == 0 ? below : below.overlaidWith (above); };

    // The shadow fades over 22 pixels from the outer edge. Layers go from shadow at the bottom,
    // through the border, to the body on top, so a pixel covered by the body shows only body
    // colour.
    const auto shadow =
        juce::Colours::black.withAlpha (shadowPeak (pixel, box) * shadowFalloff (outer, shadowSpreadPixels));
    return over (over (shadow, frameBorder.withMultipliedAlpha (coverage (outer))),
                 frameBody.withMultipliedAlpha (coverage (inner)));
}

void paintFrameSlice (juce::Image& image, int column, int row)
{
    // writeOnly fits because every pixel of the slice is overwritten.
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

    // Samples are taken at pixel centres on the shared canvas; for example column 1, row 2 at
    // local (0, 0) reads canvas point (32.5, 64.5).
    for (int y = 0; y < slicePixels; ++y)
        for (int x = 0; x < slicePixels; ++x)
            pixels.setPixelColour (
                x, y,
                framePixel ({ (float) (column * slicePixels + x) + 0.5f, (float) (row * slicePixels + y) + 0.5f }));
}

void addFrameSlices (PictureList& list)
{
    // Names are indexed [row][column], the same order in which the loops below pass row and column
    // to the painters.
    const std::array<std::array<const char*, 3>, 3> names{ {
        { "pm_frame_top_left", "pm_frame_top", "pm_frame_top_right" },
        { "pm_frame_left", "pm_frame_centre", "pm_frame_right" },
        { "pm_frame_bottom_left", "pm_frame_bottom", "pm_frame_bottom_right" },
    } };

    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            addDoubleSized (list, names[(size_t) row][(size_t) column], sliceUnits, sliceUnits,
                            [column, row] (juce::Image& image, float) { paintFrameSlice (image, column, row); });
}

// Captions share one letter size: the largest at which the longest of them still fits its picture.
float captionCapHeight (const ArtFonts& fonts, const std::vector<std::pair<juce::String, int>>& captions)
{
    // The start is 0.8 of the caption picture's height. The result only ever shrinks from there,
    // for example to 5.6 × 41 / 50 ≈ 4.59 if CATEGORY measured 50 units against its 41.
    auto capHeight = captionHeightUnits * 0.8f;
    const auto font = fontWithCapHeight (fonts.overpassSemiBold, capHeight);

    for (const auto& [text, widthUnits] : captions)
        capHeight =
            juce::jmin (capHeight, capHeight * (float) widthUnits / spacedTextWidth (text, font, captionKerning));

    return capHeight;
}

void addCaptions (PictureList& list, const ArtFonts& fonts)
{
    const std::vector<std::pair<juce::String, int>> captions{ { "CATEGORY", 41 },
                                                              { "PRESET", 30 },
                                                              { "PRESET NAME", 53 } };
    const std::array<const char*, 3> names{ "pm_caption_category", "pm_caption_preset", "pm_caption_preset_name" };
    const auto capHeight = captionCapHeight (fonts, captions);

    for (size_t i = 0; i < captions.size(); ++i)
    {
        const auto text = captions[i].first;
        // The y passed lies half the cap height below the picture's middle. The lambda holds fonts
        // by reference, so the ArtFonts object must outlive the rendering of the list.
        addDoubleSized (list, names[i], captions[i].second, (int) captionHeightUnits,
                        [text, capHeight, &fonts] (juce::Image& image, float scale)
                        {
                            auto g = makeLogicalGraphics (image, scale);
                            g->setColour (captionColour);
                            drawSpacedText (*g, text, fontWithCapHeight (fonts.overpassSemiBold, capHeight), 0.0f,
                                            (captionHeightUnits + capHeight) * 0.5f, captionKerning);
                        });
    }
}

void paintTrashCan (juce::Graphics& g, juce::Colour colour)
{
    // Coordinates are logical units inside the 18 x 18 picture; separate sub-paths keep the lid,
    // handle, body and stripes from being joined to each other.
    juce::Path outline;
    outline.startNewSubPath (3.5f, 4.5f); // lid
    outline.lineTo (14.5f, 4.5f);
    outline.startNewSubPath (7.0f, 4.5f); // handle
    outline.lineTo (7.0f, 2.5f);
    outline.lineTo (11.0f, 2.5f);
    outline.lineTo (11.0f, 4.5f);
    outline.startNewSubPath (5.0f, 6.5f); // body
    outline.lineTo (5.8f, 15.5f);
    outline.lineTo (12.2f, 15.5f);
    outline.lineTo (13.0f, 6.5f);

    for (const auto x : { 7.4f, 9.0f, 10.6f }) // stripes
    {
        outline.startNewSubPath (x, 8.5f);
        outline.lineTo (x, 13.5f);
    }

    g.setColour (colour);
    g.strokePath (outline, juce::PathStrokeType (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

void addPresetManagerPictures (PictureList& list, const ArtFonts& fonts)
{
    addFrameSlices (list);
    addCaptions (list, fonts);

    // colour is copied into its own capture because C++17 lambdas cannot capture structured
    // bindings directly.
    for (const auto& [name, colour] :
         { std::pair{ "pm_trash", trashColour }, std::pair{ "pm_trash_pressed", trashPressedColour } })
        addDoubleSized (list, name, trashUnits, trashUnits,
                        [colour = colour] (juce::Image& image, float scale)
                        { paintTrashCan (*makeLogicalGraphics (image, scale), colour); });
}

} // namespace art
