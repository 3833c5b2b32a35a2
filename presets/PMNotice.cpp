/*
 * Shows a message on a rounded, outlined plate, hidden until show is called and hidden again by
 * dismiss or by any press on it. show brings it in front of its siblings. getText returns the
 * message only while the notice is visible.
 */
#include "PMNotice.h"

namespace
{
const juce::Colour plateColour{ 0xf2141414 };
const juce::Colour outlineColour{ 0xff7a3434 };
const juce::Colour textColour{ 0xffee8c8c };
constexpr float cornerSize = 4.0f;
constexpr float textHeight = 13.0f;
constexpr int textInset = 8;
} // namespace

PMNotice::PMNotice()
{
    setVisible (false);
}

void PMNotice::show (const juce::String& text)
{
    message = text;
    setVisible (true);
    toFront (false);
    repaint();
}

void PMNotice::dismiss()
{
    message.clear();
    setVisible (false);
}

juce::String PMNotice::getText() const
{
    return isVisible() ? message : juce::String();
}

void PMNotice::mouseDown (const juce::MouseEvent&)
{
    dismiss();
}

void PMNotice::paint (juce::Graphics& g)
{
    // The half-pixel inset keeps the 1-pixel outline inside the component's bounds instead of
    // clipping half of it.
    const auto area = getLocalBounds().toFloat().reduced (0.5f);
    g.setColour (plateColour);
    g.fillRoundedRectangle (area, cornerSize);
    g.setColour (outlineColour);
    g.drawRoundedRectangle (area, cornerSize, 1.0f);
    g.setColour (textColour);
    g.setFont (typefaces->regular().withHeight (textHeight));
    g.drawText (message, getLocalBounds().reduced (textInset, 0), juce::Justification::centred, true);
}
