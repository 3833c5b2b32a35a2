/*
 * Implements the picture button. setPictures loads pictures by identifier and passes them to
 * setImages. The mouse handlers track a press, so only a release inside after a press on the
 * enabled button calls the delegate. paint draws the picture for the current state, centred at its
 * stored size, or a text caption on black when there is no normal picture.
 */
#include "PMSimpleButton.h"

#include "PMResources.h"

namespace
{
const juce::Colour captionBackground{ 0xff000000 };
const juce::Colour captionEnabled{ 0xffffffff };
const juce::Colour captionDisabled{ 0xff808080 };
constexpr float captionHeight = 14.0f;
} // namespace

bool isReleaseInside (const juce::Component& component, const juce::MouseEvent& event)
{
    const auto position = event.getPosition();
    // getPosition gives whole pixels, and contains excludes the right and bottom edges, so a
    // release at x == width counts as outside.
    return component.getLocalBounds().contains (position);
}

PMSimpleButton::PMSimpleButton() = default;

void PMSimpleButton::setImages (juce::Image normal, juce::Image pressedPicture, juce::Image disabled,
                                Delegate* newDelegate, float width, float height)
{
    normalImage = std::move (normal);
    pressedImage = std::move (pressedPicture);
    disabledImage = std::move (disabled);
    delegate = newDelegate;
    imageWidth = width;
    imageHeight = height;
}

void PMSimpleButton::setPictures (const char* normal, const char* pressedPicture, const char* disabled,
                                  Delegate* newDelegate, float width, float height)
{
    const auto normalPicture = loadPresetManagerPicture (normal);
    // A state given no identifier shares the normal picture, so a button with no disabled picture
    // looks unchanged when disabled.
    const auto pictureOrNormal = [&normalPicture] (const char* identifier)
    { return identifier != nullptr ? loadPresetManagerPicture (identifier) : normalPicture; };

    setImages (normalPicture, pictureOrNormal (pressedPicture), pictureOrNormal (disabled), newDelegate, width, height);
}

void PMSimpleButton::setButtonEnabled (bool shouldBeEnabled)
{
    if (shouldBeEnabled == enabled)
        return;

    enabled = shouldBeEnabled;
    repaint();
}

void PMSimpleButton::mouseDown (const juce::MouseEvent&)
{
    if (!enabled)
        return;

    pressed = true;
    repaint();
}

void PMSimpleButton::mouseUp (const juce::MouseEvent& event)
{
    // Releases arriving while the button is disabled, or without a recorded press, do nothing.
    if (!enabled || !pressed)
        return;

    pressed = false;

    if (isReleaseInside (*this, event) && delegate != nullptr)
        delegate->simpleButtonClicked (this);

    repaint();
}

juce::Rectangle<float> PMSimpleButton::getImageArea() const
{
    // A 56 x 24 picture in a 60 x 30 button starts at (2, 3); a width or height of 0 makes the
    // picture fill the whole button.
    if (imageWidth > 0.0f && imageHeight > 0.0f)
    {
        // In double precision, so that half pixels stay half pixels.
        const auto x = (double) getWidth() * 0.5 - (double) imageWidth * 0.5;
        const auto y = (double) getHeight() * 0.5 - (double) imageHeight * 0.5;
        return { (float) x, (float) y, imageWidth, imageHeight };
    }

    return getLocalBounds().toFloat();
}

const juce::Image& PMSimpleButton::getShownImage() const noexcept
{
    if (!enabled)
        return disabledImage;

    return pressed ? pressedImage : normalImage;
}

void PMSimpleButton::paint (juce::Graphics& g)
{
    if (normalImage.isNull())
    {
        g.fillAll (captionBackground);
        g.setColour (enabled ? captionEnabled : captionDisabled);
        g.setFont (captionHeight);
        g.drawText (caption, getLocalBounds(), juce::Justification::centred, true);
        return;
    }

    const auto& picture = getShownImage();

    if (picture.isValid())
        g.drawImage (picture, getImageArea(), juce::RectanglePlacement::stretchToFit);
}
