/*
 * Implements a labelled check box. mouseDown dims the cross, and mouseUp restores it, flips
 * isChecked and reports the click. paint lays out the label, box and cross from the component's
 * size alone.
 */
#include "OBCheckmarkButton.h"

namespace
{
// The cross dims a little while the button is held.
constexpr float pressedAlpha = 0.8f;
constexpr juce::uint32 plateColour = 0x25ffffff;
constexpr int crossInset = 3;
} // namespace

void OBCheckmarkButton::setFont (const juce::Font& newFont)
{
    font = newFont;
}

void OBCheckmarkButton::setText (const juce::String& newText)
{
    text = newText;
}

void OBCheckmarkButton::mouseDown (const juce::MouseEvent&)
{
    pressAlpha = pressedAlpha;
    repaintAll();
}

void OBCheckmarkButton::mouseUp (const juce::MouseEvent&)
{
    pressAlpha = 1.0f;
    isChecked = !isChecked;

    // Without a callback, the state still flips but nothing is told.
    if (callback != nullptr)
        callback->buttonClicked (this);

    repaintAll();
}

void OBCheckmarkButton::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (plateColour));

    const auto width = getWidth();
    // The box is centred across the width, and its bottom lies about as far from the bottom edge
    // as its sides lie from the side edges. For example, width 41 and height 40 give boxX 13 and
    // boxY 13.
    const auto boxX = (int) ((float) (width - boxSizePixels) * 0.5f);
    const auto boxY = getHeight() - boxX - (boxSizePixels - 1);

    g.setColour (textColour);
    g.setFont (font);
    // The label takes the full width of the rows above the box.
    g.drawText (text, 0, 0, width, boxY, juce::Justification::centred, true);

    g.setColour (boxColour);
    g.drawRect (boxX, boxY, boxSizePixels, boxSizePixels, 1);

    if (isChecked)
    {
        const auto left = (float) (boxX + crossInset);
        // Mirroring left through width - boxX keeps the cross square. With boxX 13 and boxY 13, it
        // spans 16 to 25 both ways.
        const auto right = (float) (width - boxX - crossInset);
        const auto top = (float) (boxY + crossInset);
        const auto bottom = (float) (boxY + boxSizePixels - crossInset);

        juce::Path cross;
        cross.startNewSubPath (left, top);
        cross.lineTo (right, bottom);
        cross.startNewSubPath (right, top);
        cross.lineTo (left, bottom);
        // The cross is drawn at 0.8 alpha while the button is held and at full alpha otherwise.
        g.setColour (crossColour.withAlpha (pressAlpha));
        g.strokePath (cross, juce::PathStrokeType (1.0f));
    }
}
