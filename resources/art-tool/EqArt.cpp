/*
 * Paints the EQ display's bitmaps: a grain-and-recess overlay, a Q cursor, and one line glyph per
 * band type. Each is registered through addResolutionPair with a callback that receives the image
 * and its scale. Except for the overlay's grain, which is written pixel by pixel, every callback
 * draws through makeLogicalGraphics in the picture's logical units, so one set of coordinates
 * serves both resolutions.
 */
#include "EqArt.h"

#include "ArtPalette.h"
#include "FieldTexture.h"

namespace art
{
namespace
{
constexpr int overlayWidth = 286;
constexpr int overlayHeight = 105;
constexpr int cursorWidth = 18;
constexpr int cursorHeight = 26;
constexpr int glyphWidth = 22;
constexpr int glyphHeight = 11;

// The EQ display paints a 3-unit border; the overlay deepens it into a shallow recess.
constexpr float displayBorder = 3.0f;
constexpr float recessDepth = 7.0f;

void paintOverlay (juce::Image& image, float scale)
{
    {
        // A faint grey grain over the whole display, kept light enough that the curves read through it.
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

        // The grain is written straight into the pixels, so it is one image pixel fine at either
        // scale. Each pixel is overwritten, with alpha running from 0 to 0.045 as the noise's
        // magnitude grows. The enclosing block ends the bitmap access before the Graphics below
        // draws on the same image.
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                pixels.setPixelColour (
                    x, y, juce::Colour::greyLevel (0.5f).withAlpha (0.045f * std::abs (hashedNoise (x, y, 5u))));
    }

    auto g = makeLogicalGraphics (image, scale);
    // A top shadow fades from 20% black at y = 3 to clear at y = 10 across the full width. A
    // weaker left shadow then fades from x = 3 to x = 10 over the 99 units between the top and
    // bottom borders, and the two add up in the top-left corner.
    g->setGradientFill (juce::ColourGradient::vertical (juce::Colours::black.withAlpha (0.2f), displayBorder,
                                                        juce::Colours::transparentBlack, displayBorder + recessDepth));
    g->fillRect (0.0f, displayBorder, (float) overlayWidth, recessDepth);
    g->setGradientFill (juce::ColourGradient::horizontal (juce::Colours::black.withAlpha (0.12f), displayBorder,
                                                          juce::Colours::transparentBlack,
                                                          displayBorder + recessDepth));
    g->fillRect (displayBorder, displayBorder, recessDepth, (float) overlayHeight - 2.0f * displayBorder);
}

void paintCursor (juce::Image& image, float scale, const ArtFonts& fonts)
{
    auto g = makeLogicalGraphics (image, scale);

    // An arrow whose tip is the cursor's hot spot (1, 1), with a letter Q beside its tail.
    juce::Path arrow;
    arrow.startNewSubPath (1.0f, 1.0f);
    arrow.lineTo (1.0f, 15.0f);
    arrow.lineTo (4.4f, 11.8f);
    arrow.lineTo (6.8f, 17.0f);
    arrow.lineTo (8.8f, 16.1f);
    arrow.lineTo (6.5f, 11.0f);
    arrow.lineTo (11.0f, 11.0f);
    arrow.closeSubPath();

    const auto letterFont = fontWithCapHeight (fonts.medium, 8.0f);
    juce::GlyphArrangement letter;
    letter.addLineOfText (letterFont, "Q", 0.0f, 0.0f);
    juce::Path q;
    letter.createPath (q);
    const auto qBounds = q.getBounds();
    // Moves the Q's ink so its right edge sits at 16.5 and its bottom at 24, inside the 18 x 26
    // picture whatever the font's metrics.
    q.applyTransform (juce::AffineTransform::translation (16.5f - qBounds.getRight(), 24.0f - qBounds.getBottom()));

    // Each shape is stroked 2 units wide in white and then filled black, which leaves a 1-unit
    // white rim outside it. The Q is drawn second, so its rim covers the arrow wherever the two
    // meet.
    for (const auto* shape : { &arrow, &q })
    {
        g->setColour (juce::Colours::white);
        g->strokePath (*shape, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered));
        g->setColour (juce::Colours::black);
        g->fillPath (*shape);
    }
}

// The response shape of each band type, drawn as a line across the 22 x 11 glyph.
juce::Path bandShape (const juce::String& name)
{
    constexpr float left = 2.0f, right = 20.0f, top = 2.5f, bottom = 8.5f;
    juce::Path path;

    if (name == "highpass" || name == "lowpass")
    {
        path.startNewSubPath (left, bottom + 1.0f);
        path.cubicTo (4.0f, 4.0f, 6.5f, top, 10.0f, top);
        path.lineTo (right, top);
    }
    else if (name == "lowshelf" || name == "highshelf")
    {
        path.startNewSubPath (left, top);
        path.lineTo (7.0f, top);
        path.cubicTo (10.0f, top, 10.0f, bottom, 13.0f, bottom);
        path.lineTo (right, bottom);
    }
    else
    {
        // Any name other than the four above, peak included, gets this bump shape.
        path.startNewSubPath (left, bottom);
        path.lineTo (6.5f, bottom);
        path.cubicTo (9.0f, bottom, 9.5f, top, 11.0f, top);
        path.cubicTo (12.5f, top, 13.0f, bottom, 15.5f, bottom);
        path.lineTo (right, bottom);
    }

    // The high-shelf and low-pass glyphs mirror the low-shelf and high-pass ones.
    if (name == "lowpass" || name == "highshelf")
        path.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated ((float) glyphWidth, 0.0f));

    // By this point lowpass and highshelf have been mirrored: x becomes 22 - x, so a point at x =
    // 2 lands at 20.
    return path;
}

void paintBandGlyph (juce::Image& image, float scale, const juce::String& name)
{
    auto g = makeLogicalGraphics (image, scale);
    g->setColour (palette::dark);
    g->strokePath (bandShape (name),
                   juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

void addEqPictures (PictureList& list, const ArtFonts& fonts)
{
    addResolutionPair (list, "eq_overlay", overlayWidth, overlayHeight, paintOverlay);
    addResolutionPair (list, "cursor_q", cursorWidth, cursorHeight,
                       [&fonts] (juce::Image& image, float scale) { paintCursor (image, scale, fonts); });

    // Each name is copied into its callback and doubles as the picture's name. fonts is captured
    // by reference, so it must outlive any later call of the callbacks.
    for (const juce::String name : { "highpass", "lowshelf", "peak", "highshelf", "lowpass" })
        addResolutionPair (list, name, glyphWidth, glyphHeight,
                           [name] (juce::Image& image, float scale) { paintBandGlyph (image, scale, name); });
}

} // namespace art
