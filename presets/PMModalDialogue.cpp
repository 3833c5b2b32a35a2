/*
 * Draws a fixed 250 by 120 box centred in the dialogue over a translucent veil that fills the rest
 * of it, and places two buttons and two labels at fixed offsets from the box's top-left corner.
 * open stores the category and index, fills the labels and adds the dialogue on top of the
 * parent's children. A click on Delete or Cancel reports the stored values to the delegate, then
 * removes the dialogue from the parent. resized recomputes the box's origin, so the children stay
 * centred whenever the dialogue's size changes.
 */
#include "PMModalDialogue.h"

namespace
{
const juce::Colour veilColour{ 0xaa000000 };
const juce::Colour boxColour{ 0xff333333 };
constexpr double boxWidth = 250.0;
constexpr double boxHeight = 120.0;
constexpr float cornerSize = 4.0f;
constexpr float messageFontHeight = 22.0f;
constexpr float nameFontHeight = 16.0f;
constexpr int buttonWidth = 48;
constexpr int buttonHeight = 24;

/** A child's place in the box: offsets from the box's top-left corner and a size. */
struct Placement
{
    double x, y;
    int width, height;
};

// Cancel spans 134 to 182 and Delete spans 192 to 240, leaving a 10-pixel gap between them and 10
// pixels to the box's right edge.
constexpr Placement deletePlacement{ 192.0, 86.0, buttonWidth, buttonHeight };
constexpr Placement cancelPlacement{ 134.0, 86.0, buttonWidth, buttonHeight };
constexpr Placement messagePlacement{ 5.0, 10.0, 240, 20 };
constexpr Placement namePlacement{ 5.0, 45.0, 240, 15 };

void place (juce::Component& child, juce::Point<double> origin, const Placement& placement)
{
    // The sum is truncated toward zero; for example, an origin x of 75.5 plus 192 places the
    // button at 267.
    child.setBounds ((int) (origin.x + placement.x), (int) (origin.y + placement.y), placement.width, placement.height);
}
} // namespace

PMModalDialogue::PMModalDialogue (juce::Component* owner, Delegate* dialogueDelegate)
    : parent (owner)
    , delegate (dialogueDelegate)
{
    deleteButton.setPictures ("pm_delete_png", "pm_delete_pressed_png", nullptr, this, (float) buttonWidth,
                              (float) buttonHeight);
    addAndMakeVisible (deleteButton);
    cancelButton.setPictures ("pm_cancel_png", "pm_cancel_pressed_png", nullptr, this, (float) buttonWidth,
                              (float) buttonHeight);
    addAndMakeVisible (cancelButton);

    const auto font = typefaces->regular();
    messageLabel.setFont (font.withHeight (messageFontHeight));
    messageLabel.setJustificationType (juce::Justification::centred);
    nameLabel.setFont (font.withHeight (nameFontHeight));
    nameLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (messageLabel);
    addAndMakeVisible (nameLabel);
}

void PMModalDialogue::open (const juce::String& message, const juce::String& name, int presetCategory, int presetIndex)
{
    category = presetCategory;
    index = presetIndex;
    messageLabel.setText (message, juce::dontSendNotification);
    nameLabel.setText (name, juce::dontSendNotification);
    setVisible (true);

    if (parent != nullptr)
        parent->addAndMakeVisible (this);
}

void PMModalDialogue::simpleButtonClicked (PMSimpleButton* button)
{
    // Clicks from any other button are ignored, so neither a report nor a removal happens.
    if (button != &deleteButton && button != &cancelButton)
        return;

    // The delegate is called while the dialogue is still a child of the parent; it is taken away
    // only afterwards.
    if (delegate != nullptr)
        delegate->modalDialogueFinished (this, button == &deleteButton ? deleteConfirmed : cancelled, category, index);

    if (parent != nullptr)
        parent->removeChildComponent (this);
}

juce::Point<double> PMModalDialogue::boxOrigin() const
{
    // For example, a 400 by 300 dialogue puts the box's corner at (75, 90).
    return { (double) getWidth() * 0.5 - boxWidth * 0.5, (double) getHeight() * 0.5 - boxHeight * 0.5 };
}

void PMModalDialogue::paint (juce::Graphics& g)
{
    g.fillAll (veilColour);

    const auto origin = boxOrigin();
    g.setColour (boxColour);
    g.fillRoundedRectangle ((float) origin.x, (float) origin.y, (float) boxWidth, (float) boxHeight, cornerSize);
}

void PMModalDialogue::resized()
{
    const auto origin = boxOrigin();
    place (deleteButton, origin, deletePlacement);
    place (cancelButton, origin, cancelPlacement);
    place (messageLabel, origin, messagePlacement);
    place (nameLabel, origin, namePlacement);
}
