/*
 * Supplies pictures that must exist under fixed names and sizes: a flat translucent overlay in two
 * resolutions, an icon, and a solid tablet background stored at 2x only. The two flat pictures
 * just clear the whole image to one colour without a Graphics context. Only the icon is drawn with
 * paths: a rounded square holding nested arcs that stand on a bar.
 */
#include "PlainArt.h"

#include "ArtPalette.h"

namespace art
{
namespace
{
constexpr int presetOverlayWidth = 322;
constexpr int presetOverlayHeight = 394;
constexpr int iconSize = 1024;
constexpr int tabletBackgroundWidth = 2048;
constexpr int tabletBackgroundHeight = 670;

void paintIcon (juce::Image& image, float scale)
{
    // The icon is listed with scale 1 at 1024 pixels, so its logical units are pixels here.
    auto g = makeLogicalGraphics (image, scale);
    const auto size = (float) iconSize;
    g->setColour (palette::fieldTop);
    g->fillRoundedRectangle (0.0f, 0.0f, size, size, size * 0.18f);

    // Three nested half-rings, the reverb-type selector's emblem.
    g->setColour (palette::light);
    const auto centreX = size * 0.5f;
    const auto baseY = size * 0.68f;

    for (const auto radius : { 380.0f, 290.0f, 200.0f })
    {
        juce::Path ring;
        // JUCE measures angles clockwise from twelve o'clock, so 1.5π to 2.5π runs from the left
        // point over the top to the right point. Each ring is therefore an upper half circle whose
        // ends lie on baseY.
        ring.addCentredArc (centreX, baseY, radius, radius, 0.0f, juce::MathConstants<float>::pi * 1.5f,
                            juce::MathConstants<float>::pi * 2.5f, true);
        g->strokePath (ring, juce::PathStrokeType (28.0f));
    }

    // The bar starts at baseY and is as wide as the largest ring plus half of its 28-unit stroke
    // on each side, so all the ring ends rest on its top edge: 2 × 394 = 788 units, starting 394
    // left of centre.
    g->fillRect (centreX - 380.0f - 14.0f, baseY, 2.0f * (380.0f + 14.0f), 28.0f);
}
} // namespace

void addUnshownPictures (PictureList& list)
{
    addResolutionPair (list, "preset_overlay", presetOverlayWidth, presetOverlayHeight,
                       [] (juce::Image& image, float) { image.clear (image.getBounds(), juce::Colour (0x1a808080)); });

    list.push_back ({ "icon.png", iconSize, iconSize, 1.0f, paintIcon });
    // Scale 2 at 2048 x 670 pixels means the painter ignores scale and fills every pixel with one
    // colour.
    list.push_back ({ "ios_background2x.png", tabletBackgroundWidth, tabletBackgroundHeight, 2.0f,
                      [] (juce::Image& image, float) { image.clear (image.getBounds(), palette::fieldBottom); } });
}

} // namespace art
