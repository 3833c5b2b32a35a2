// The editor's two embedded typefaces: vertical metrics that every platform reads alike, and every label of the
// editor fitting its box at the editor's font settings without JUCE squeezing it.
#include "EmbeddedResources.h"

#include <gtest/gtest.h>

namespace
{
// Looks the bytes up by identifier and, when the resource is absent, returns a null typeface
// without calling createSystemTypefaceFor; findEmbeddedResource fills in size.
juce::Typeface::Ptr embeddedTypeface (const char* identifier)
{
    int size = 0;
    const auto* data = findEmbeddedResource (identifier, size);
    return data == nullptr ? nullptr : juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}

// The vertical metrics a TrueType file gives twice: in 'hhea' (read by FreeType and macOS) and as the OS/2 "win"
// values (read by Windows' GDI).
struct VerticalMetrics
{
    int hheaAscender = 0;
    int hheaDescender = 0;
    // The win values are read without the int16 cast, so they stay in 0..65535 and are never
    // negative.
    int winAscent = 0;
    int winDescent = 0;
};

// Joins two bytes high first into 0..65535, for example 0x01, 0x02 gives 258; callers that need a
// signed field cast the result to int16.
int readBigEndian16 (const juce::uint8* bytes)
{
    return (bytes[0] << 8) | bytes[1];
}

// Walks the TrueType table directory: a 12-byte header whose table count sits at byte 4, then one
// 16-byte record per table with the tag at byte 0 and the table offset at byte 8. Gives nullopt
// for a missing resource, a file shorter than the header, or a font lacking either table.
std::optional<VerticalMetrics> readVerticalMetrics (const char* identifier)
{
    int size = 0;
    const auto* font = static_cast<const juce::uint8*> (findEmbeddedResource (identifier, size));

    // The count at byte 4 lies inside the 12-byte header, so the header must be present before it
    // is read.
    if (font == nullptr || size < 12)
        return std::nullopt;

    const auto tableCount = readBigEndian16 (font + 4);
    const juce::uint8* hhea = nullptr;
    const juce::uint8* os2 = nullptr;

    // Stops at the first record that would run past the data, so a table count larger than the
    // file never reads beyond it: with size 44 only records 0 and 1 are read, since 12 + 16 × 2 =
    // 44.
    for (int i = 0; i < tableCount && 12 + 16 * (i + 1) <= size; ++i)
    {
        const auto* record = font + 12 + 16 * i;
        const auto offset = (juce::uint32) juce::ByteOrder::bigEndianInt (record + 8);

        // 80 bytes from the table start cover the furthest read, the OS/2 value at 76..77; a table
        // starting nearer the end is skipped as if absent.
        if (offset + 80 > (juce::uint32) size)
            continue;

        // Tags are compared as four raw bytes; if a tag appears twice, the later record wins.
        if (std::memcmp (record, "hhea", 4) == 0)
            hhea = font + offset;
        else if (std::memcmp (record, "OS/2", 4) == 0)
            os2 = font + offset;
    }

    if (hhea == nullptr || os2 == nullptr)
        return std::nullopt;

    // Offsets 4 and 6 of 'hhea' are the signed ascender and descender; offsets 74 and 76 of 'OS/2'
    // are the unsigned win ascent and descent.
    return VerticalMetrics{ (juce::int16) readBigEndian16 (hhea + 4), (juce::int16) readBigEndian16 (hhea + 6),
                            readBigEndian16 (os2 + 74), readBigEndian16 (os2 + 76) };
}

// The fonts as the editor makes them.
struct EditorFonts
{
    // The member initialisers below run before this body, so switchFont, versionFont and
    // checkBoxFont are derived before any of these height or kerning calls, and switchFont carries
    // none of valueFont's extra kerning.
    EditorFonts()
    {
        labelFont.setHeight (16.0f);
        labelFont.setExtraKerningFactor (0.15f);
        valueFont.setHeight (16.0f);
        valueFont.setExtraKerningFactor (0.05f);
        sectionFont.setHeight (19.0f);
        sectionFont.setExtraKerningFactor (0.3f);
        // The 18-point height replaces the 19 px set above; only the point height is the section
        // font's final size.
        sectionFont = sectionFont.withPointHeight (18.0f);
    }

    // Declared before the fonts because the font members are built from these typefaces, and
    // members initialise in declaration order.
    juce::Typeface::Ptr medium = embeddedTypeface ("FuturaMedium_ttf");
    juce::Typeface::Ptr condensed = embeddedTypeface ("FuturaCondensedMedium_ttf");
    juce::Font labelFont{ medium };
    juce::Font valueFont{ medium };
    juce::Font sectionFont{ condensed };
    juce::Font switchFont = valueFont.withPointHeight (10.0f);
    juce::Font versionFont = juce::Font (medium).withPointHeight (11.0f);
    juce::Font checkBoxFont = juce::Font (medium).withPointHeight (9.0f);
};

// One row of the label table; font is a pointer to a member, so every row can name its font and be
// resolved against a single EditorFonts with fonts.*(font).
struct LabelCase
{
    const char* text;
    juce::Font EditorFonts::*font;
    // Only the width and height affect the check: the label has no parent, and the checks use its
    // local bounds, which start at 0, 0.
    juce::Rectangle<int> bounds;
    juce::Justification justification;
};

// Lays the text out as juce::Label paints it and reports what went wrong, or an empty string.
juce::String checkLabelFits (const LabelCase& label, const juce::Font& font)
{
    // A real Label is configured as the editor configures it, so its look-and-feel border and its
    // minimum horizontal scale are the ones used in painting.
    juce::Label component;
    component.setFont (font);
    component.setJustificationType (label.justification);
    component.setText (label.text, juce::dontSendNotification);
    component.setBounds (label.bounds);

    const auto area =
        component.getLookAndFeel().getLabelBorderSize (component).subtractedFrom (component.getLocalBounds());
    juce::GlyphArrangement fitted;
    // The line limit is the area height over the font height, and at least 1: an area 36 px high
    // with a 16 px font allows 2 lines, so a wide text could wrap; the baseline check below
    // catches that case.
    fitted.addFittedText (font, label.text, (float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                          (float) area.getHeight(), label.justification,
                          juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())),
                          component.getMinimumHorizontalScale());
    // A single unconstrained line gives the reference glyph count and width.
    juce::GlyphArrangement natural;
    natural.addLineOfText (font, label.text, 0.0f, 0.0f);

    // Measures from the first glyph's left edge to the last glyph's right edge; every text in the
    // table is non-empty, so both indexes exist.
    const auto lineWidth = [] (juce::GlyphArrangement& glyphs)
    { return glyphs.getGlyph (glyphs.getNumGlyphs() - 1).getRight() - glyphs.getGlyph (0).getLeft(); };

    // A different glyph count means the fitted layout cut or replaced part of the text.
    if (fitted.getNumGlyphs() != natural.getNumGlyphs())
        return "shortened";

    // Fails when the natural line is wider than the area, or when the fitted line differs from it
    // by more than 0.01 px, which is what horizontal scaling produces.
    if (lineWidth (natural) > (float) area.getWidth() || std::abs (lineWidth (fitted) - lineWidth (natural)) > 0.01f)
        return "squeezed: " + juce::String (lineWidth (natural)) + " px in " + juce::String (area.getWidth());

    // Every glyph must share glyph 0's baseline; any other baseline means the text was wrapped
    // onto more lines.
    for (int i = 1; i < fitted.getNumGlyphs(); ++i)
        if (fitted.getGlyph (i).getBaselineY() != fitted.getGlyph (0).getBaselineY())
            return "broken into lines";

    juce::Path ink;
    fitted.createPath (ink);

    // Ink may extend into the border, but not past the component's own rectangle.
    if (!component.getLocalBounds().toFloat().contains (ink.getBounds()))
        return "ink outside the label: " + ink.getBounds().toString();

    // An empty string means the label passed, so the test compares against juce::String() and
    // prints the reason on failure.
    return {};
}
} // namespace

TEST (EditorTypefaces, AscentAndDescentAreTheSameInHheaAndWindowsMetrics)
{
    for (const auto* identifier : { "FuturaMedium_ttf", "FuturaCondensedMedium_ttf" })
    {
        const auto metrics = readVerticalMetrics (identifier);
        ASSERT_TRUE (metrics.has_value()) << identifier;
        EXPECT_EQ (metrics->hheaAscender, metrics->winAscent) << identifier;
        EXPECT_EQ (-metrics->hheaDescender, metrics->winDescent) << identifier;

        // JUCE's own ascent then matches what Windows computes from the win values.
        const auto typeface = embeddedTypeface (identifier);
        ASSERT_NE (typeface, nullptr);
        // JUCE gives the ascent as a fraction of ascent plus descent: win values of 800 and 200
        // would give 0.8.
        EXPECT_NEAR (typeface->getAscent(),
                     (float) metrics->winAscent / (float) (metrics->winAscent + metrics->winDescent), 1.0e-4f)
            << identifier;
    }
}

TEST (EditorTypefaces, TheCondensedTypefaceIsTheNarrowerOne)
{
    const EditorFonts fonts;
    ASSERT_NE (fonts.medium, nullptr);
    ASSERT_NE (fonts.condensed, nullptr);

    const auto medium = juce::Font (fonts.medium).withPointHeight (18.0f);
    const auto condensed = juce::Font (fonts.condensed).withPointHeight (18.0f);
    // Both fonts are set to the same 18-point height, so only the glyph widths differ; the
    // condensed text must come out below 85 % of the medium width.
    EXPECT_LT (condensed.getStringWidthFloat ("MODULATION"), 0.85f * medium.getStringWidthFloat ("MODULATION"));
}

TEST (EditorTypefaces, EveryLabelFitsItsBoxWithoutSqueezing)
{
    const auto centred = juce::Justification::centred;
    const auto left = juce::Justification::centredLeft;
    const auto right = juce::Justification::centredRight;
    // Pointers to members keep the table rows short; each one picks one font of an EditorFonts
    // instance.
    constexpr auto label = &EditorFonts::labelFont;
    constexpr auto section = &EditorFonts::sectionFont;
    constexpr auto value = &EditorFonts::valueFont;

    const std::vector<LabelCase> labels{
        { "CQ", label, { 242, 70, 40, 22 }, centred },
        { "EQ", label, { 10, 187, 40, 22 }, centred },
        { "EARLY", label, { 83, 228, 150, 22 }, left },
        { "LATE", label, { 167, 228, 150, 22 }, left },
        { "LARGE", label, { 306, 13, 360, 40 }, centred },
        { "MEDIUM", label, { 306, 54, 360, 38 }, centred },
        { "SMALL", label, { 306, 93, 360, 29 }, centred },
        { "DAMPING", label, { 289, 266, 144, 24 }, centred },
        { "DIFFUSION", label, { 414, 266, 144, 24 }, centred },
        { "SPREAD", label, { 539, 266, 144, 24 }, centred },
        { "PRE-DELAY", label, { 414, 192, 144, 24 }, centred },
        { "DECAY", label, { 414, 342, 144, 24 }, centred },
        { "THRESHOLD", label, { 691, 68, 112, 24 }, left },
        { "ATTACK", label, { 691, 92, 112, 24 }, left },
        { "RELEASE", label, { 691, 116, 112, 24 }, left },
        { "RATE", label, { 725, 239, 144, 24 }, centred },
        { "DEPTH", label, { 814, 239, 144, 24 }, centred },
        { "EARLY/LATE", label, { 680, 328, 144, 24 }, centred },
        { "WET", label, { 787, 328, 144, 24 }, centred },
        { "DRY", label, { 852, 328, 144, 24 }, centred },
        { "BYPASS", label, { 675, 393, 80, 31 }, right },
        { "DUCKER", section, { 692, 20, 296, 22 }, centred },
        { "MODULATION", section, { 692, 166, 296, 22 }, centred },
        { "LEVELS", section, { 692, 352, 296, 22 }, centred },
        // The widest value texts of each value label.
        { "300 ms", value, { 441, 149, 90, 46 }, centred },
        { "25.00 s", value, { 311, 292, 100, 22 }, centred },
        { "-96.00 dB", value, { 913, 68, 73, 24 }, right },
        { "-48.00 dB", value, { 913, 68, 73, 24 }, right },
        { "200 ms", value, { 913, 92, 73, 24 }, right },
        { "800 ms", value, { 913, 116, 73, 24 }, right },
        { "v1.0.3", &EditorFonts::versionFont, { 934, 394, 53, 14 }, left },
    };

    // One set of fonts serves every row, so the typefaces are loaded once.
    const EditorFonts fonts;

    // EXPECT rather than ASSERT, so every label that fails is reported, each named by its text.
    for (const auto& labelCase : labels)
        EXPECT_EQ (checkLabelFits (labelCase, fonts.*(labelCase.font)), juce::String()) << labelCase.text;
}

TEST (EditorTypefaces, SwitchAndCheckBoxTextsFitTheirRoom)
{
    const EditorFonts fonts;

    // An on/off switch 40 x 14 leaves its text 40 - (14 - 4) - 2 = 28 px beside the thumb.
    for (const auto* text : { "ON", "OFF" })
        EXPECT_LE (fonts.switchFont.getStringWidthFloat (text), 28.0f) << text;

    // The BUS check box draws its caption across its full 23 px width.
    EXPECT_LE (fonts.checkBoxFont.getStringWidthFloat ("BUS"), 23.0f);
}
