/*
 * Runs the save-as panel. open stores the captured state and category and fills in the name field,
 * and each edit reruns updateSaveButtons, which asks the delegate whether the name exists and
 * shows Save or Overwrite. Either button, or Return while Save is usable, goes through confirm,
 * which drops the state only when saveAsConfirmed succeeds; Cancel and Escape drop it and tell the
 * delegate. All geometry is measured from the panel's centre, with the name field as the anchor.
 */
#include "PMSaveAs.h"

#include "PresetName.h"

#include <cmath>

namespace
{
const juce::Colour veilColour{ 0xaa000000 };
const juce::Colour boxColour{ 0xff333333 };
const juce::Colour fieldColour{ 0xffeeeeee };
const juce::Colour fieldTextColour{ 0xff3d3d3d };
const juce::Colour highlightedTextColour{ 0xffeeeeee };
const juce::Colour transparent{ 0x00000000 };

constexpr float fieldFontHeight = 18.0f;
constexpr float cornerSize = 4.0f;
constexpr double fieldWidth = 200.0;
constexpr double fieldHeight = 24.0;
// The field sits this far above the panel's middle: 24 x 0.4 in double precision (9.600000000000001).
constexpr double fieldRise = 24.0 * 0.4;
// The box reaches 7 px beyond the field at each side and from 28 px above the middle, 78 px high.
constexpr double boxMargin = 7.0;
constexpr double boxRise = 28.0;
constexpr double boxHeight = 78.0;
// The caption sits 11 px above the field, drawn at half its picture size.
constexpr double captionRise = 11.0;
constexpr float captionWidth = 53.0f;
constexpr float captionHeight = 7.0f;
constexpr int buttonHeight = 24;
constexpr int cancelWidth = 48;
constexpr int saveWidth = 56;
constexpr int buttonGap = 8;
// The buttons' row starts this far below the field's bottom.
constexpr double buttonRowGap = 5.0;
// A failure notice sits this far above the box.
constexpr int noticeHeight = 24;
constexpr int noticeGap = 4;
} // namespace

// Password character 0 shows typed text unmasked.
PMTextInput::PMTextInput()
    : juce::TextEditor ({}, 0)
{
}

PMSaveAs::PMSaveAs (Delegate* panelDelegate)
    : captionImage (loadPresetManagerPicture ("pm_caption_preset_name_png"))
    , delegate (panelDelegate)
{
    // Cancel and Overwrite pass no disabled identifier and so reuse their normal picture; only
    // Save has a disabled look, because only Save is ever disabled.
    cancelButton.setPictures ("pm_cancel_png", "pm_cancel_pressed_png", nullptr, this, (float) cancelWidth,
                              (float) buttonHeight);
    saveButton.setPictures ("pm_confirm_save_png", "pm_confirm_save_pressed_png", "pm_confirm_save_disabled_png", this,
                            (float) saveWidth, (float) buttonHeight);
    overwriteButton.setPictures ("pm_overwrite_png", "pm_overwrite_pressed_png", nullptr, this, (float) saveWidth,
                                 (float) buttonHeight);

    addAndMakeVisible (cancelButton);
    addAndMakeVisible (saveButton);
    addAndMakeVisible (overwriteButton);
    addAndMakeVisible (textInput);
    addChildComponent (notice);

    textInput.setFont (typefaces->regular().withHeight (fieldFontHeight));
    // The field paints no background, outline or shadow of its own, because paint draws the light
    // rounded field behind it.
    textInput.setColour (juce::TextEditor::backgroundColourId, transparent);
    textInput.setColour (juce::TextEditor::textColourId, fieldTextColour);
    textInput.setColour (juce::TextEditor::outlineColourId, transparent);
    textInput.setColour (juce::TextEditor::shadowColourId, transparent);
    textInput.setColour (juce::TextEditor::focusedOutlineColourId, transparent);
    textInput.setColour (juce::TextEditor::highlightColourId, fieldTextColour);
    textInput.setColour (juce::TextEditor::highlightedTextColourId, highlightedTextColour);
    textInput.setColour (juce::CaretComponent::caretColourId, fieldTextColour);
    textInput.addListener (this);
}

void PMSaveAs::open (int targetCategory, const PresetEntry& current, juce::MemoryBlock state)
{
    pendingState = std::move (state);
    category = targetCategory;
    // Hides any notice left over from an earlier failed save.
    notice.dismiss();
    // The check runs right here; a change notification would only repeat it later.
    textInput.setText (current.name, false);
    updateSaveButtons();
}

void PMSaveAs::focusNameField()
{
    textInput.grabKeyboardFocus();
}

void PMSaveAs::showFailure (const juce::String& text)
{
    notice.show (text);
}

void PMSaveAs::releaseState()
{
    pendingState.reset();
}

void PMSaveAs::updateSaveButtons()
{
    const auto name = textInput.getText();
    // A name the library would refuse is never offered for saving, so a save cannot fail for it.
    const bool acceptable = name.length() >= minimumNameLength && isSafePresetName (name);
    // The delegate is asked only about acceptable names; with no delegate, no name counts as
    // existing.
    const bool exists = acceptable && delegate != nullptr && delegate->presetNameExists (category, name);

    // Save and Overwrite share the same bounds, and exactly one of them is visible. A one-letter
    // name shows Save disabled; a name already listed shows Overwrite.
    saveButton.setVisible (!exists);
    saveButton.setButtonEnabled (acceptable && !exists);
    overwriteButton.setVisible (exists);
}

void PMSaveAs::confirm()
{
    // With no state held (never opened, already saved, cancelled or released), a click does
    // nothing.
    if (!pendingState.has_value() || delegate == nullptr)
        return;

    // On false the state is kept, so the user can try again.
    if (delegate->saveAsConfirmed (category, textInput.getText(), *pendingState))
        pendingState.reset();
}

void PMSaveAs::cancel()
{
    // A second cancel neither clears the notice nor calls the delegate again.
    if (!pendingState.has_value())
        return;

    pendingState.reset();
    notice.dismiss();

    if (delegate != nullptr)
        delegate->saveAsCancelled();
}

void PMSaveAs::simpleButtonClicked (PMSimpleButton* button)
{
    if (button == &saveButton || button == &overwriteButton)
        confirm();
    else if (button == &cancelButton)
        cancel();
}

void PMSaveAs::textEditorTextChanged (juce::TextEditor&)
{
    // Any edit hides a notice shown for an earlier attempt.
    notice.dismiss();
    updateSaveButtons();
}

void PMSaveAs::textEditorReturnKeyPressed (juce::TextEditor&)
{
    // Return saves only a new, acceptable name; overwriting needs a click on Overwrite.
    if (saveButton.isVisible() && saveButton.isButtonEnabled())
        confirm();
}

void PMSaveAs::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    cancel();
}

juce::Point<double> PMSaveAs::fieldOrigin() const
{
    // On a 400 x 300 panel the field's origin is (100, 140.4).
    return { (double) getWidth() * 0.5 - fieldWidth * 0.5, (double) getHeight() * 0.5 - fieldRise };
}

juce::Rectangle<float> PMSaveAs::boxArea() const
{
    // On a 400 px wide panel the box spans x 93 to 307, 214 px wide.
    const auto x = (double) getWidth() * 0.5 - fieldWidth * 0.5 - boxMargin;
    const auto y = (double) getHeight() * 0.5 - boxRise;
    return { (float) x, (float) y, (float) (fieldWidth + 2.0 * boxMargin), (float) boxHeight };
}

void PMSaveAs::paint (juce::Graphics& g)
{
    g.fillAll (veilColour);

    g.setColour (boxColour);
    g.fillRoundedRectangle (boxArea(), cornerSize);

    const auto origin = fieldOrigin();
    g.setColour (fieldColour);
    g.fillRoundedRectangle ((float) origin.x, (float) origin.y, (float) fieldWidth, (float) fieldHeight, cornerSize);

    if (captionImage.isValid())
        g.drawImage (captionImage, { (float) origin.x, (float) (origin.y - captionRise), captionWidth, captionHeight },
                     juce::RectanglePlacement::stretchToFit);
}

void PMSaveAs::resized()
{
    const auto origin = fieldOrigin();
    const auto right = origin.x + fieldWidth;
    // The row's top is truncated: a field at y 140.4 gives (int) 169.4 = 169.
    const auto row = (int) (origin.y + fieldHeight + buttonRowGap);

    // On a 400 px panel Save spans x 244 to 300 and Cancel 188 to 236, which leaves the 8 px gap
    // between them.
    saveButton.setBounds ((int) (right - saveWidth), row, saveWidth, buttonHeight);
    overwriteButton.setBounds (saveButton.getBounds());
    cancelButton.setBounds ((int) (right - cancelWidth - saveWidth - buttonGap), row, cancelWidth, buttonHeight);
    // Ties go to the even neighbour, the default rounding of the floating-point environment.
    textInput.setBounds ((int) std::nearbyint (origin.x), (int) std::nearbyint (origin.y), (int) fieldWidth,
                         (int) fieldHeight);

    // With the box's top at 122, the notice spans y 94 to 118.
    const auto box = boxArea().toNearestInt();
    notice.setBounds (box.getX(), box.getY() - noticeGap - noticeHeight, box.getWidth(), noticeHeight);
}
