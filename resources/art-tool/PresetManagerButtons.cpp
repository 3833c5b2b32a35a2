/*
 * Draws the preset browser's plate buttons from a static table. Each entry gives a file name, a
 * drawn width, a plate colour and alpha, an optional icon and a caption. addPresetManagerButtons
 * turns every entry into a double-sized picture 24 units high. paintButton fills a rounded plate,
 * strokes the icon centred at x 11.5, and then fits and centres the caption in the room left over.
 * Table colours are 24-bit RGB values and are made opaque before any alpha is applied.
 */
#include "PresetManagerArt.h"

namespace art
{
namespace
{
constexpr int buttonHeight = 24;
constexpr float plateCornerRadius = 4.0f;
constexpr float iconCentreX = 11.5f;
constexpr float iconStroke = 1.8f;
constexpr float captionCapHeight = 7.5f;
constexpr float captionMargin = 3.0f;

// Which stroked glyph sits at the left of a plate; none gives the caption the full width minus
// both margins.
enum class Icon
{
    none,
    checkMark,
    plus,
    arrowIntoBox,
    arrowOutOfBox
};

/** One picture of a plate button: its file name, drawn width, plate, icon and caption. */
struct ButtonPicture
{
    const char* name;
    int width;
    juce::uint32 plateRgb;
    juce::uint8 plateAlpha;
    Icon icon;
    juce::uint32 iconRgb;
    juce::String caption;
    juce::uint32 captionRgb;
};

constexpr juce::uint32 white = 0xffffff;
constexpr juce::uint32 panelGreen = 0x6aa63f;
constexpr juce::uint32 iconGreen = 0x69a63e;
constexpr juce::uint32 confirmGreen = 0x69a73e;
constexpr juce::uint32 cancelRed = 0xca5d5d;
constexpr juce::uint8 panelAlpha = 89;
constexpr juce::uint8 panelPressedAlpha = 51;
constexpr juce::uint8 dialogueAlpha = 153;
constexpr juce::uint8 dialoguePressedAlpha = 52;

// Adds full alpha to a 24-bit table value, for example 0x6aa63f becomes 0xff6aa63f.
juce::Colour opaque (juce::uint32 rgb)
{
    return juce::Colour (0xff000000 | rgb);
}

juce::Path iconPath (Icon icon)
{
    juce::Path path;
    constexpr auto c = iconCentreX;
    // Glyphs are laid out around (11.5, 12), the icon centre at the plate's mid-height.
    constexpr auto mid = buttonHeight * 0.5f;

    switch (icon)
    {
        case Icon::checkMark:
            path.startNewSubPath (c - 4.5f, mid);
            path.lineTo (c - 1.5f, mid + 3.0f);
            path.lineTo (c + 4.0f, mid - 3.5f);
            break;
        case Icon::plus:
            path.startNewSubPath (c, mid - 4.5f);
            path.lineTo (c, mid + 4.5f);
            path.startNewSubPath (c - 4.5f, mid);
            path.lineTo (c + 4.5f, mid);
            break;
        case Icon::arrowIntoBox:
        case Icon::arrowOutOfBox:
        {
            // The box is a U open at the top, 9 units wide, from mid down to 4.5 below it.
            // Into-box: the shaft runs from 6.5 down to a tip at 14 and the head lines rise to
            // 11.5, so the arrow points down into the box. Out-of-box: the shaft runs from 14 up
            // to 6.5 and the head lines drop to 9.
            path.startNewSubPath (c - 4.5f, mid);
            path.lineTo (c - 4.5f, mid + 4.5f);
            path.lineTo (c + 4.5f, mid + 4.5f);
            path.lineTo (c + 4.5f, mid);

            const auto into = icon == Icon::arrowIntoBox;
            const auto tipY = into ? mid + 2.0f : mid - 5.5f;
            const auto headDirection = into ? -2.5f : 2.5f;
            path.startNewSubPath (c, into ? mid - 5.5f : mid + 2.0f);
            path.lineTo (c, tipY);
            path.startNewSubPath (c - 2.5f, tipY + headDirection);
            path.lineTo (c, tipY);
            path.lineTo (c + 2.5f, tipY + headDirection);
            break;
        }
        case Icon::none:
            break;
    }

    return path;
}

void paintButton (juce::Graphics& g, const ButtonPicture& button, const ArtFonts& fonts)
{
    const auto width = (float) button.width;
    // withAlpha replaces the opaque alpha with the table's 0-255 plate alpha.
    g.setColour (opaque (button.plateRgb).withAlpha (button.plateAlpha));
    g.fillRoundedRectangle (0.0f, 0.0f, width, (float) buttonHeight, plateCornerRadius);

    auto textLeft = captionMargin;

    if (button.icon != Icon::none)
    {
        g.setColour (opaque (button.iconRgb));
        g.strokePath (iconPath (button.icon),
                      juce::PathStrokeType (iconStroke, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        // With an icon, the text starts at 2 × 11.5 − 3 = 20 units; otherwise it starts at the
        // 3-unit margin.
        textLeft = iconCentreX * 2.0f - captionMargin;
    }

    // The caption is centred in the room right of the icon, made smaller only when it would not fit.
    const auto room = width - textLeft - captionMargin;
    const auto naturalWidth =
        spacedTextWidth (button.caption, fontWithCapHeight (fonts.overpassSemiBold, captionCapHeight), 0.0f);
    // The factor is capped at 1, so a caption that fits keeps 7.5. One measuring 60 units against
    // 49 of room drops to 7.5 × 49 / 60 ≈ 6.1.
    const auto capHeight = captionCapHeight * juce::jmin (1.0f, room / naturalWidth);
    const auto font = fontWithCapHeight (fonts.overpassSemiBold, capHeight);
    const auto textWidth = spacedTextWidth (button.caption, font, 0.0f);

    g.setColour (opaque (button.captionRgb));
    // x centres the measured width within the room; y lies half the cap height below the plate's
    // middle.
    drawSpacedText (g, button.caption, font, textLeft + (room - textWidth) * 0.5f,
                    (float) buttonHeight * 0.5f + capHeight * 0.5f, 0.0f);
}

const std::vector<ButtonPicture>& buttonPictures()
{
    // The table is a function-local static so its entries keep fixed addresses. This matters
    // because the painters capture &button and run only later, when the list is rendered.
    static const std::vector<ButtonPicture> pictures{
        // Action panel: icon and caption on a faint plate.
        { "pm_save", 53, panelGreen, panelAlpha, Icon::checkMark, iconGreen, "Save", white },
        { "pm_save_pressed", 53, panelGreen, panelPressedAlpha, Icon::checkMark, iconGreen, "Save", white },
        { "pm_save_disabled", 53, 0x787878, panelAlpha, Icon::checkMark, 0x777777, "Save", 0x6b6b6b },
        { "pm_save_as", 72, panelGreen, panelAlpha, Icon::plus, iconGreen,
          juce::CharPointer_UTF8 ("Save as\xe2\x80\xa6"), white },
        { "pm_save_as_pressed", 72, panelGreen, panelPressedAlpha, Icon::plus, iconGreen,
          juce::CharPointer_UTF8 ("Save as\xe2\x80\xa6"), white },
        { "pm_import", 60, 0x64a6d6, panelAlpha, Icon::arrowIntoBox, 0x63a5d8,
          juce::CharPointer_UTF8 ("Load\xe2\x80\xa6"), white },
        { "pm_import_pressed", 60, 0x64a6d6, panelPressedAlpha, Icon::arrowIntoBox, 0x63a5d8,
          juce::CharPointer_UTF8 ("Load\xe2\x80\xa6"), white },
        { "pm_export", 68, 0xc85e5e, panelAlpha, Icon::arrowOutOfBox, 0xc95d5d,
          juce::CharPointer_UTF8 ("Export\xe2\x80\xa6"), white },
        { "pm_export_pressed", 68, 0xc85e5e, panelPressedAlpha, Icon::arrowOutOfBox, 0xc95d5d,
          juce::CharPointer_UTF8 ("Export\xe2\x80\xa6"), white },

        // Save-as panel and delete dialogue: a caption on a stronger plate.
        { "pm_cancel", 48, cancelRed, dialogueAlpha, Icon::none, 0, "Cancel", white },
        { "pm_cancel_pressed", 48, cancelRed, dialoguePressedAlpha, Icon::none, 0, "Cancel", white },
        { "pm_confirm_save", 56, confirmGreen, dialogueAlpha, Icon::none, 0, "Save", white },
        { "pm_confirm_save_pressed", 56, 0x67a740, dialoguePressedAlpha, Icon::none, 0, "Save", white },
        { "pm_confirm_save_disabled", 56, 0x777777, 88, Icon::none, 0, "Save", 0x6b6b6b },
        { "pm_overwrite", 56, 0xc3b144, dialogueAlpha, Icon::none, 0, "Overwrite", white },
        { "pm_overwrite_pressed", 56, 0xc3b144, dialoguePressedAlpha, Icon::none, 0, "Overwrite", white },
        { "pm_delete", 48, confirmGreen, dialogueAlpha, Icon::none, 0, "Delete", white },
        { "pm_delete_pressed", 48, confirmGreen, dialoguePressedAlpha, Icon::none, 0, "Delete", white },
    };
    return pictures;
}
} // namespace

void addPresetManagerButtons (PictureList& list, const ArtFonts& fonts)
{
    // Each painter holds references to its table entry and to fonts, so fonts must stay alive
    // until the list has been rendered.
    for (const auto& button : buttonPictures())
        addDoubleSized (list, button.name, button.width, buttonHeight,
                        [&button, &fonts] (juce::Image& image, float scale)
                        { paintButton (*makeLogicalGraphics (image, scale), button, fonts); });
}

} // namespace art
