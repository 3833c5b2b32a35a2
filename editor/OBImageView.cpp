/*
 * Draws its picture from the top left, scaled from its pixel size to its logical size; an invalid
 * picture draws nothing.
 */
#include "OBImageView.h"

void OBImageView::paint (juce::Graphics& g)
{
    const auto& image = picture.image;

    if (!image.isValid())
        return;

    g.setOpacity (1.0f);
    const auto logical = picture.getLogicalBounds();
    g.drawImage (image, 0, 0, logical.getWidth(), logical.getHeight(), 0, 0, image.getWidth(), image.getHeight());
}
