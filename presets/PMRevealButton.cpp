/*
 * Draws the current preset's name centred in the bar and reports a completed click. mouseDown
 * marks the bar pressed, and mouseUp clears the mark and calls revealButtonClicked only for a
 * release inside the bar.
 */
#include "PMRevealButton.h"

#include "PMSimpleButton.h"

namespace
{
constexpr const char* unknownName = "Unknown";
// While pressed the name is drawn at this opacity, whichever colour it has.
constexpr float pressedOpacity = 0.7f;
} // namespace

PMRevealButton::PMRevealButton (Delegate* newDelegate, const Style& newStyle)
    : delegate (newDelegate)
    , style (newStyle)
{
    // The copy of the font is resized once here, so paint only has to select it.
    style.font.setHeight (style.fontHeight);
    preset.name = unknownName;
}

void PMRevealButton::setPreset (PresetEntry entry)
{
    preset = std::move (entry);
    repaint();
}

void PMRevealButton::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void PMRevealButton::mouseUp (const juce::MouseEvent& event)
{
    // A release with no press recorded on the bar is ignored.
    if (!pressed)
        return;

    pressed = false;

    if (isReleaseInside (*this, event) && delegate != nullptr)
        delegate->revealButtonClicked();

    repaint();
}

void PMRevealButton::paint (juce::Graphics& g)
{
    g.setColour (preset.valid ? style.textColour : style.dimTextColour);
    g.setFont (style.font);

    if (pressed)
        g.setOpacity (pressedOpacity);

    g.drawText (preset.name, getLocalBounds().toFloat(), juce::Justification::centred, true);
}
