/*
 * Shows one of two embedded pictures stretched over its bounds, the on picture for values above
 * one half, and signals the state and a press through the component's alpha. Both setValue and a
 * release outside recompute the alpha from the value and the enabled state.
 */
#include "OBSwitchImage.h"

#include "EmbeddedResources.h"

void OBSwitchImage::setup (const juce::String& onPictureName, const juce::String& offPictureName, int index,
                           OBUICallback* newCallback)
{
    setParameterIndex (index);
    setCallback (newCallback);
    onName = onPictureName;
    offName = offPictureName;
    reloadImages();
}

void OBSwitchImage::reloadImages()
{
    onImage = loadEmbeddedImage (onName);
    offImage = loadEmbeddedImage (offName);
}

void OBSwitchImage::setValue (float newValue, bool shouldRepaint)
{
    value = newValue;
    applyStateAlpha();

    if (shouldRepaint)
        repaintAll();
}

void OBSwitchImage::applyStateAlpha()
{
    if (!isEnabled())
    {
        setAlpha (disabledAlpha);
        return;
    }

    if (!dimming)
        return;

    // Exactly one half counts as on here, while paint shows the off picture for it.
    const auto on = value >= 0.5f;
    // With dimWhenOff false, a value of 1 dims to 0.3 × normalAlpha, and a value of 0 keeps
    // normalAlpha.
    setAlpha (on != dimWhenOff ? normalAlpha * dimmedFraction : normalAlpha);
}

void OBSwitchImage::mouseDown (const juce::MouseEvent&)
{
    if (!isEnabled())
        return;

    setAlpha (pressedAlpha);
    beginGestureIfBound();
}

void OBSwitchImage::mouseUp (const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;

    // Clears the pressed alpha; a release outside then restores the alpha of the state.
    setAlpha (1.0f);

    if (isInside (event))
        setAndReport (value > 0.5f ? 0.0f : 1.0f);
    else
        applyStateAlpha(); // the value stays, and so must the state's look

    endGestureIfBound();
}

void OBSwitchImage::paint (juce::Graphics& g)
{
    const auto& image = value > 0.5f ? onImage : offImage;

    // A picture that failed to load leaves the switch blank.
    if (!image.isValid())
        return;

    g.drawImage (image, 0, 0, getWidth(), getHeight(), 0, 0, image.getWidth(), image.getHeight());
}
