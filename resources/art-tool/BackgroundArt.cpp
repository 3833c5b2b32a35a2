#include "BackgroundArt.h"

#include "ArtPalette.h"
#include "FieldTexture.h"
#include "SoftShadow.h"

namespace art
{
namespace
{
// The editor's fixed layout, in its own pixels. The background carries only what the editor does not paint
// itself, so these places must match the editor's bounds.
constexpr int editorWidth = 1000;
constexpr int editorHeight = 429;
const juce::Rectangle<float> visualiserDisc{ 47.0f, 23.0f, 180.0f, 180.0f };
const juce::Rectangle<float> eqDisplay{ 12.0f, 255.0f, 246.0f, 105.0f };
const juce::Rectangle<float> typeSelector{ 306.0f, 12.0f, 360.0f, 180.0f };
constexpr float ringOutlineThickness = 1.0f;
constexpr std::array<float, 3> ringThicknesses{ 40.0f, 38.0f, 29.0f };
const juce::Rectangle<int> duckerTitle{ 692, 20, 296, 22 };
const juce::Rectangle<int> modulationTitle{ 692, 166, 296, 22 };
const juce::Rectangle<float> levelsTitle{ 692.0f, 352.0f, 296.0f, 22.0f };
constexpr std::array<int, 3> duckerRowTops{ 68, 92, 116 };
constexpr float duckerSliderX = 803.0f;
constexpr float duckerSliderWidth = 110.0f;
constexpr float duckerRowHeight = 24.0f;
constexpr float duckerBarThickness = 8.0f;
const juce::Rectangle<float> nameBar{ 326.0f, 392.0f, 320.0f, 31.0f };
constexpr float busCheckmarkX = 640.0f;
const juce::Rectangle<int> versionLabel{ 934, 394, 53, 14 };

// The editor's label fonts: section titles in the condensed face, the version in the medium face.
constexpr float sectionFontHeight = 19.0f;
constexpr float sectionFontPointHeight = 18.0f;
constexpr float sectionFontKerning = 0.3f;
constexpr float versionFontPointHeight = 11.0f;
const juce::BorderSize<int> labelBorder{ 1, 5, 1, 5 }; // juce::Label's default text inset

// Our own composition, in the editor's pixels.
constexpr float frameInset = 4.5f;          // the light frame, on a pixel centre so it stays one pixel wide
constexpr float stripTop = 386.0f;          // the darker strip holds the name bar, BUS, BYPASS and the version
constexpr float namePlateLeftInset = 14.0f; // the name plate is centred under the selector, like the name
constexpr float namePlateGapBeforeBus = 6.0f;
constexpr float namePlateVerticalInset = 3.0f;
constexpr float namePlateCorner = 3.0f;
constexpr float wordMarkX = 24.0f;
constexpr float wordMarkCapHeight = 11.0f;
constexpr float wordMarkKerning = 0.55f;
constexpr float makerMarkCapHeight = 6.5f;
constexpr float makerMarkKerning = 0.45f;
constexpr float makerMarkGapBeforeVersion = 12.0f;
constexpr float levelsFrameBottom = 381.0f; // the editor frames the level knobs down to here
constexpr float levelsPlateCorner = 2.0f;
constexpr float titleRuleGap = 10.0f;
constexpr float titleRuleMargin = 8.0f;
constexpr float shadowSpread = 13.0f;
const juce::Point<float> shadowDrop{ 0.0f, 3.0f };
constexpr float eqDisplayShadowCorner = 1.0f;

// Surface variation: the field gets broad clouds and a fine grain, the strip mostly grain.
const TextureSettings fieldTexture{ 11u, 0.035f, 46.0f, 0.03f };
const TextureSettings stripTexture{ 23u, 0.02f, 30.0f, 0.035f };

juce::Font sectionFont (const ArtFonts& fonts)
{
    juce::Font font (fonts.condensed);
    font.setHeight (sectionFontHeight);
    font.setExtraKerningFactor (sectionFontKerning);
    return font.withPointHeight (sectionFontPointHeight);
}

// The ink bounds of a label's text as juce::Label lays it out in its box.
juce::Rectangle<float> labelInk (const juce::String& text, const juce::Font& font, juce::Rectangle<int> box,
                                 juce::Justification justification)
{
    const auto area = labelBorder.subtractedFrom (box);
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font, text, (float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                          (float) area.getHeight(), justification,
                          juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())));
    juce::Path outlines;
    glyphs.createPath (outlines);
    return outlines.getBounds();
}

// The outline of one half-ring of the reverb-type selector, as the selector itself builds it.
juce::Path halfRing (float selectorWidth, float outerDiameter, float thickness)
{
    juce::Path path;
    const auto inset = (selectorWidth - outerDiameter) * 0.5f;
    const auto outerRadius = outerDiameter * 0.5f;
    const auto innerRadius = (outerDiameter - 2.0f * thickness) * 0.5f;
    const auto centre = inset + outerDiameter * 0.5f;
    constexpr auto nineOClock = juce::MathConstants<float>::pi * 1.5f;
    constexpr auto threeOClock = juce::MathConstants<float>::pi * 2.5f;

    if (outerRadius <= 0.0f)
        return path;

    path.addCentredArc (centre, centre, outerRadius, outerRadius, 0.0f, nineOClock, threeOClock, true);
    path.lineTo (inset + outerDiameter - thickness, selectorWidth * 0.5f);

    if (innerRadius > 0.0f)
        path.addCentredArc (centre, centre, innerRadius, innerRadius, 0.0f, threeOClock, nineOClock, false);

    path.closeSubPath();
    return path;
}

juce::Path selectorRings()
{
    juce::Path rings;
    auto diameter = typeSelector.getWidth() - ringOutlineThickness;

    for (const auto thickness : ringThicknesses)
    {
        rings.addPath (halfRing (typeSelector.getWidth(), diameter, thickness));
        diameter -= 2.0f * thickness;
    }

    return rings;
}

void paintField (juce::Graphics& g)
{
    g.setGradientFill (juce::ColourGradient::vertical (palette::fieldTop, 0.0f, palette::fieldBottom, stripTop));
    g.fillRect (0.0f, 0.0f, (float) editorWidth, stripTop);
    g.setColour (palette::strip);
    g.fillRect (0.0f, stripTop, (float) editorWidth, (float) editorHeight - stripTop);
}

// Darkens the corners a little, so the eye rests on the middle.
void paintVignette (juce::Graphics& g)
{
    const juce::Point<float> centre{ editorWidth * 0.5f, editorHeight * 0.45f };
    juce::ColourGradient gradient (juce::Colours::transparentBlack, centre, juce::Colours::black.withAlpha (0.22f),
                                   { 0.0f, 0.0f }, true);
    gradient.addColour (0.55, juce::Colours::transparentBlack);
    g.setGradientFill (gradient);
    g.fillRect (0, 0, editorWidth, editorHeight);
}

void paintShadows (juce::Image& image, float scale)
{
    // The disc and the EQ display are painted by the editor; their shadows lift them off the field.
    const auto shadow = juce::Colours::black.withAlpha (0.32f);
    paintSoftShadow (image, scale, distanceToCircle (visualiserDisc.getCentre(), visualiserDisc.getWidth() * 0.5f),
                     shadowSpread, shadowDrop, shadow);
    paintSoftShadow (image, scale, distanceToRoundedRectangle (eqDisplay, eqDisplayShadowCorner), shadowSpread,
                     shadowDrop, shadow);
}

void paintSelectorOutlines (juce::Graphics& g)
{
    const auto rings = selectorRings();
    const auto placed = juce::AffineTransform::translation (typeSelector.getX(), typeSelector.getY());

    g.setColour (palette::light.withAlpha (0.035f));
    g.fillPath (rings, placed);
    g.setColour (palette::light.withAlpha (0.9f));
    g.strokePath (rings, juce::PathStrokeType (ringOutlineThickness), placed);

    // The centre panel hangs below the rings: its sides continue the outer ring down to the bottom strip.
    const auto left = typeSelector.getX() + ringOutlineThickness * 0.5f;
    const auto right = typeSelector.getRight() - ringOutlineThickness * 0.5f;
    const auto top = typeSelector.getBottom();
    g.setColour (palette::light.withAlpha (0.45f));
    g.fillRect (left - 0.5f, top, 1.0f, stripTop - top);
    g.fillRect (right - 0.5f, top, 1.0f, stripTop - top);
}

void paintTitleRules (juce::Graphics& g, const ArtFonts& fonts)
{
    const auto font = sectionFont (fonts);
    g.setColour (palette::light.withAlpha (0.45f));

    for (const auto& [text, box] : { std::pair{ "DUCKER", duckerTitle }, std::pair{ "MODULATION", modulationTitle } })
    {
        const auto ink = labelInk (text, font, box, juce::Justification::centred);
        const auto y = std::floor (ink.getCentreY());
        const auto leftEnd = ink.getX() - titleRuleGap;
        const auto rightStart = ink.getRight() + titleRuleGap;
        g.fillRect ((float) box.getX() + titleRuleMargin, y, leftEnd - (float) box.getX() - titleRuleMargin, 1.0f);
        g.fillRect (rightStart, y, (float) box.getRight() - titleRuleMargin - rightStart, 1.0f);
    }
}

void paintDuckerTracks (juce::Graphics& g)
{
    g.setColour (palette::dark.withAlpha (0.45f));

    for (const auto rowTop : duckerRowTops)
        g.fillRect (duckerSliderX, (float) rowTop + (duckerRowHeight - duckerBarThickness) * 0.5f, duckerSliderWidth,
                    duckerBarThickness);
}

void paintLevelsBand (juce::Graphics& g)
{
    // A plate behind the LEVELS title, kept as far from the sides of the editor's frame as from its bottom.
    const auto margin = levelsFrameBottom - levelsTitle.getBottom();
    g.setColour (palette::light);
    g.fillRoundedRectangle (levelsTitle.reduced (margin, 0.0f), levelsPlateCorner);
}

void paintStrip (juce::Graphics& g, const ArtFonts& fonts)
{
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillRect (0.0f, stripTop, (float) editorWidth, 1.0f);
    g.setColour (palette::light.withAlpha (0.18f));
    g.fillRect (frameInset, stripTop + 1.0f, editorWidth - 2.0f * frameInset, 1.0f);

    // A recessed plate behind the preset name, stopping short of the BUS box.
    const auto plate = nameBar.withRight (busCheckmarkX - namePlateGapBeforeBus)
                           .reduced (0.0f, namePlateVerticalInset)
                           .withTrimmedLeft (namePlateLeftInset);
    g.setColour (juce::Colours::black.withAlpha (0.22f));
    g.fillRoundedRectangle (plate, namePlateCorner);
    g.setColour (palette::light.withAlpha (0.12f));
    g.drawRoundedRectangle (plate.reduced (0.5f), namePlateCorner, 1.0f);

    const auto wordMark = fontWithCapHeight (fonts.medium, wordMarkCapHeight);
    const auto stripCentre = nameBar.getCentreY();
    g.setColour (palette::light.withAlpha (0.95f));
    drawSpacedText (g, "HALVANE", wordMark, wordMarkX, stripCentre + wordMarkCapHeight * 0.5f, wordMarkKerning);

    // The maker's mark ends just before the version text and shares its baseline.
    juce::Font versionFont (fonts.medium);
    versionFont = versionFont.withPointHeight (versionFontPointHeight);
    const auto versionInk = labelInk ("v1.0.3", versionFont, versionLabel, juce::Justification::centredLeft);
    const auto makerMark = fontWithCapHeight (fonts.medium, makerMarkCapHeight);
    const auto makerWidth = spacedTextWidth ("OSTBRUNNA", makerMark, makerMarkKerning);
    g.setColour (palette::light.withAlpha (0.7f));
    drawSpacedText (g, "OSTBRUNNA", makerMark, versionInk.getX() - makerMarkGapBeforeVersion - makerWidth,
                    versionInk.getBottom(), makerMarkKerning);
}

void paintFrame (juce::Graphics& g)
{
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.drawRect (0.0f, 0.0f, (float) editorWidth, (float) editorHeight, 1.0f);
    g.setColour (palette::light.withAlpha (0.7f));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) editorWidth, (float) editorHeight).reduced (frameInset),
                1.0f);
}

void paintBackground (juce::Image& image, float scale, const ArtFonts& fonts)
{
    {
        auto g = makeLogicalGraphics (image, scale);
        paintField (*g);
    }

    applyTexture (image, { 0.0f, 0.0f, (float) editorWidth, stripTop }, scale, fieldTexture);
    applyTexture (image, { 0.0f, stripTop, (float) editorWidth, (float) editorHeight - stripTop }, scale, stripTexture);

    {
        auto g = makeLogicalGraphics (image, scale);
        paintVignette (*g);
    }

    paintShadows (image, scale);

    auto g = makeLogicalGraphics (image, scale);
    paintSelectorOutlines (*g);
    paintTitleRules (*g, fonts);
    paintDuckerTracks (*g);
    paintLevelsBand (*g);
    paintStrip (*g, fonts);
    paintFrame (*g);
}
} // namespace

void addBackgroundPictures (PictureList& list, const ArtFonts& fonts)
{
    addResolutionPair (list, "halvane_background", editorWidth, editorHeight,
                       [&fonts] (juce::Image& image, float scale) { paintBackground (image, scale, fonts); });
}

} // namespace art
